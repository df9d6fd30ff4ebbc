// The fixed subroutines every RPG program carries, with their work fields: initialisation
// (*INZSR), exit (YEXIT), program status (*PSSR), command execution (CMDEXC), and the string
// scan and double-byte subroutines the program's code calls; and the small lines that use
// them: run a command, scan a string, leave the program, ask for a colour display.
#include "program/gen/rpggen/jnrpggenerator.h"

#include "program/gen/rpggen/jnddspnl.h"
#include "program/gen/rpggen/jnddsrgn.h"
#include "program/gen/rpggen/jngenrpgfld.h"
#include "program/gen/rpggen/jngenrpgfnc.h"
#include "program/gen/rpggen/jngenrpgvw.h"
#include "program/gen/rpggen/jnrpgfldimpl.h"
#include "program/gen/rpggen/jnrpgname.h"
#include "program/gen/rpggen/rpgframeutil.h"

#include "actiondiagram/block/jnadblock.h"
#include "actiondiagram/variable/ryvarstore.h"
#include "platform/ryutil/ryassert.h"
#include "platform/ryutil/ryresource.h"
#include "repository/object/jnobj.h"
#include "resources/ids/rpggen.h"
#include "tables/rypnpids.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

namespace {
// Writes RPG source lines for two sides that must agree: the subroutines, and the statements that
// run them. Each subroutine writer saves the current sequence key, moves to the key of its own
// section, writes head, body and ENDSR, and gets the old key back when it returns. The calling
// side writes at whatever key is in force. The two sides meet in the generated program through
// work fields with fixed names: the caller fills YZCMD, or YZSTNG and YZPTRN, and executes the
// subroutine, which passes them to a system program and blanks them for the next use.
constexpr char kSource[] = "Src\\Gen\\Rpggen\\Rpg_sub";
// These two numbers stand in the same slot of the sequence key as a function's own number in
// GenExitSubroutine, so they must stay distinct from each other and from the function numbers in
// use.
constexpr uint32_t kCommandSubroutine = 0xFFFB;
constexpr uint32_t kStatusSubroutine = 0xFFFE;
constexpr char kCommandField[] = "YZCMD";
constexpr char kCommandName[] = "CMDEXC";
constexpr char kScanName[] = "YSCAN";
// Split into two equal halves of 112 by the initialisation code, so the count has to stay even.
constexpr int kDisplayAttributes = 224;
constexpr int kCommandLine = 80;

// The current function for the length of one step, without the rest of making it current.
class CurrentFnc {
public:
    // The old pointer is taken in the initialiser list, before the body overwrites it; the
    // destructor puts it back on any way out of the scope, including a continue.
    CurrentFnc(JnGenRPGFnc*& rCur, JnGenRPGFnc* pFnc) : m_rCur(rCur), m_pSaved(rCur) { rCur = pFnc; }
    ~CurrentFnc() { m_rCur = m_pSaved; }
    CurrentFnc(const CurrentFnc&) = delete;
    CurrentFnc& operator=(const CurrentFnc&) = delete;

private:
    // A reference, so the assignments change the generator's own pointer and not a copy. The
    // generator must outlive this object.
    JnGenRPGFnc*& m_rCur;
    JnGenRPGFnc* m_pSaved;
};

// A subroutine's head: its banner, BEGSR between empty comment lines.
void SubroutineHead(JnRPGGeneratorBase& gen, const char* pszBanner, const char* pszName)
{
    RPGBanner(gen, pszBanner);
    gen.WriteEmptyCommentLine();
    RPGCalcOp(gen, pszName, kOpBEGSR, "", "");
    gen.WriteEmptyCommentLine();
}

// Returns the buffer it was given, so a call can stand directly as an argument. The buffer must
// hold 32 bytes, the size passed to snprintf; an int needs at most 12 with sign and terminator.
char* Number(char* pszBuf, int i)
{
    std::snprintf(pszBuf, 32, "%d", i);
    return pszBuf;
}
} // namespace

// Everything the generated program needs before its first real work goes here, in running order:
// file status cleared, commitment control started, files overridden and opened, then the display
// tables and subfile flags if there is a panel.
void JnRPGGeneratorBase::GenInitSubroutine()
{
    JnRPGSavedKey key(*this);
    SetSeqKey(kRPGKeyCalculations, kRPGInitSubroutine, kRPGPosBanner);
    SubroutineHead(*this, "Program Initialization Subroutine", "*INZSR");
    SetSeqKey(kRPGKeyCalculations, kRPGInitSubroutine, kRPGPosBody);
    // *PSSR returns YYFSTS when the program status is zero, so it has to start as zero and not as
    // leftover data.
    RPGCalc(*this, "", kTxtRpgOpZADD, RyResText(kTxtRpgZEROS), "YYFSTS");
    // Commitment control has to be started before the first file is opened under it, so this
    // command comes ahead of the view loop.
    if (m_fUsesCommitment) {
        GenExecuteCommand("STRCMTCTL LCKLVL(*CHG)");
        WriteEmptyCommentLine();
    }
    for (JnGenRPGVw* pView : m_Vws) {
        // Views with access mode 'N' get neither an override nor an open.
        if (pView->chGetAccessMode() == 'N') continue;
        const std::string strOwnName = pView->pszGetRPGFileName(0);
        if (!strOwnName.empty()) {
            const std::string strOverride = "OVRDBF " + strOwnName + " " + pszGetUpperImplName(pView);
            // The same override text is written twice, once as a directive line and once as a
            // command that the program runs.
            GenYDirective(strOverride.c_str());
            // Written before the OPEN below because an override affects only opens that follow it.
            GenExecuteCommand(strOverride.c_str());
        }
        // From here on the lines open the file explicitly. A view that answers yes here has its
        // override, if any, and needs nothing more.
        if (pView->fOpenedByProgram()) continue;
        // The query file is opened by a command that runs between the view's own override and the
        // RPG OPEN, so that the OPEN finds the override and the open query already in place.
        if (pView->fHasVirtuals()) {
            GenExecuteCommand(pView->rkGetOverrideCmd().c_str());
            WriteEmptyCommentLine();
            GenExecuteLongCommand(pView->rkGetOpenQueryCmd().c_str());
        }
        // The open line is generated with the view's function as the current one; the previous
        // function returns at the end of each pass.
        CurrentFnc current(m_pkCurFnc, pView->pkGetFnc());
        GenViewIOCalc(nullptr, kTxtRpgOpOPEN, pView->pszGetRPGFileName(1).c_str(), 0, 99, 0, 0);
    }
    WriteEmptyCommentLine();
    if (fHasPanel()) {
        // Must come first in this block: the call it writes fills ZZCOLR, which the IF further
        // down tests.
        GenColourTest();
        WriteEmptyCommentLine();
        // RPG declares the table's dimension on an extension line before the structure; RPG IV
        // on the line after its subfield.
        if (!m_rDialect.fStandAloneFields)
            GenArrayDimSpec("Display attribute table", "ZZAT", kDisplayAttributes, 1, AS_CHARACTER, -1);
        {
            // The definitions belong to another section of the source than the calculations being
            // written. The inner key is restored at the closing brace, so the lines after it
            // continue in the subroutine's body.
            JnRPGSavedKey inner(*this);
            SetSeqKey(m_rDialect.lDataStructureKey, 0, 0);
            GenDSSpec("Redefine of display attribute table", "ZZAS", 0, 0, 0, 0);
            GenSubfieldSpec("", "ZZAT", AS_CHARACTER, 1, kDisplayAttributes, -1);
            if (m_rDialect.fStandAloneFields)
                GenArrayDimSpec("Display attribute table", "ZZAT", kDisplayAttributes, 1, AS_CHARACTER, -1);
            // The two halves overlay the table ZZAT: ZZAS1 covers positions 1 to 112 and ZZAS2 113
            // to 224. Filling both fills all 224 one-character entries without a loop in the
            // generated program.
            GenSubfieldSpec("", "ZZAS1", AS_CHARACTER, 1, kDisplayAttributes / 2, -1);
            GenSubfieldSpec("", "ZZAS2", AS_CHARACTER, kDisplayAttributes / 2 + 1, kDisplayAttributes, -1);
        }
        auto Half = [&](int iTextId, const char* pszHalf) {
            char szName[256] = "";
            // Turns the resource text into a hexadecimal constant and puts the name by which the
            // calculation refers to it in szName.
            pszGetConstName(szName, RyResText(iTextId), kDisplayAttributes, AS_HEX, 0, nullptr, nullptr);
            RPGCalc(*this, "", kTxtRpgOpMOVEL, szName, pszHalf);
        };
        RPGCalc(*this, "ZZCOLR", kTxtRpgOpIFEQ, RyResText(kTxtRpgON), "");
        Half(kTxtRpgColourAttributes1, "ZZAS1");
        Half(kTxtRpgColourAttributes2, "ZZAS2");
        GenElseLine();
        Half(kTxtRpgMonoAttributes1, "ZZAS1");
        Half(kTxtRpgMonoAttributes2, "ZZAS2");
        GenEndIfLine();
        WriteEmptyCommentLine();
        for (JnGenObj* pObj : m_DevFiles) {
            auto* pDev = static_cast<JnGenDDSPnl*>(pObj);
            // A device file counts only if it has a variable of panel class. One panel with the
            // message line property set to 1 is enough, since MSGQ is a single field, hence the
            // break.
            if (pDev->pkGetVariable() && pDev->pkGetVariable()->eClass() == VC_Panel &&
                lDDSProp(pDev->pkGetRootElem(), kPropMessageLines) == 1) {
                RPGCalc(*this, "", kTxtRpgOpMOVEL, "'*'", "MSGQ");
                break;
            }
        }
        for (JnGenObj* pObj : m_DevFiles) {
            // The cast is unchecked and relies on m_DevFiles holding nothing but JnGenDDSPnl
            // objects.
            auto* pDev = static_cast<JnGenDDSPnl*>(pObj);
            if (!pDev->pkGetVariable() || pDev->pkGetVariable()->eClass() != VC_Panel) continue;
            for (JnDDSRegion* pRegion : pDev->rkGetDDSRegions()) {
                if (!pRegion->fIsSubfile()) continue;
                JnPnlElem* pElem = pRegion->pkGetElem() ? pRegion->pkGetElem()->pGetElement() : nullptr;
                const int fOff = lDDSProp(pElem, kPropInitiallyFolded) == 1;
                char szFlag[256] = "";
                // Each subfile's flag starts OFF when the initially folded property is 1, and ON
                // for any other value.
                RPGCalc(*this, "", kTxtRpgOpMOVEL, RyResText(fOff ? kTxtRpgOFF : kTxtRpgON),
                        pRegion->pszGetName(20, szFlag));
            }
        }
    }
    SetSeqKey(kRPGKeyCalculations, kRPGInitSubroutine, kRPGPosEnd);
    RPGCalcOp(*this, "", kOpENDSR, "", "");
    WriteEmptyCommentLine();
}

// Copies results back to the caller's parameters, then closes down and returns. Which copy is
// written depends on the parameter interface: value 1 passes whole records, any other value passes
// separate fields.
void JnRPGGeneratorBase::GenExitSubroutine(JnGenRPGFnc* pFnc)
{
    RY_ASSERT(pFnc, return);
    JnRPGSavedKey key(*this);
    SetSeqKey(kRPGKeyCalculations, kRPGExitSubroutine, kRPGPosBanner);
    SubroutineHead(*this, "Program Exit Subroutine", kExitSubroutine);
    SetSeqKey(kRPGKeyCalculations, kRPGExitSubroutine, kRPGPosBody);
    const int fWhole = iGetParameterInterface() == 1;
    // Two buffers because source and target names are both alive in one RPGCalc call; with a
    // single buffer the second name would overwrite the first.
    char sz[256] = "", sz2[256] = "";
    // With the separate-field interface the status is a parameter of its own, so it is moved here
    // from the program's working field.
    if (!fWhole) {
        if (JnGenRPGFld* pStatus = pkGetEnvironmentFld(pFnc, "*Returning status")) {
            JnRPGFldImpl* pImpl = pStatus->pkGetImpl();
            if (pImpl) pImpl->GenOperandAccess(1, 0, nullptr);
            RPGCalc(*this, "", kTxtRpgOpMOVEL, pStatus->pszGetOperandName(sz, 1, 0),
                    pStatus->pszGetOperandName(sz2, 2, 1));
            if (pImpl) pImpl->PrepareOperand(1, nullptr);
        }
    }
    for (RyVariable* pVar : pFnc->rkGetVariables()) {
        // A variable without fields has nothing to return, and of the others only input, output
        // and returns variables are parameters.
        if (pVar->rFields().iGetLength() == 0) continue;
        const RyVarClass eClass = pVar->eClass();
        if (eClass != VC_Input && eClass != VC_Output && eClass != VC_Returns) continue;
        if (!fWhole) {
            GenReturnParameterMoves(pFnc, pVar);
            continue;
        }
        // Counts the flagged fields, those that go back to the caller. For an input variable of
        // five fields, five flagged means the whole record is copied, two flagged means those are
        // moved one by one, and none flagged means nothing is written.
        int iReturned = 0;
        JnIterator<JnObj> it(pVar->rFields());
        while (it.Walk())
            if (it.Flag()) ++iReturned;
        // Output and returns variables are copied whole whatever their flags. A partly flagged
        // input variable must not be, because that would also overwrite the caller's fields that
        // are not meant to be returned.
        if (eClass != VC_Input || iReturned == pVar->rFields().iGetLength()) {
            // A MOVEL on a multiple occurrence data structure reaches only the current occurrence,
            // so such a variable takes another route.
            if (pVar->fIsMulti()) {
                GenCopyVarDS(pVar, 1);
                continue;
            }
            JnRPGGenVar* pRecord = pFnc->pkGetGenVar(pVar);
            RY_ASSERT(pRecord, continue);
            RPGCalc(*this, "", kTxtRpgOpMOVEL, pRecord->pszCopyName(sz, 0), pRecord->pszCopyName(sz2, 1));
            continue;
        }
        if (iReturned == 0) continue;
        const int fMulti = pVar->fIsMulti();
        if (fMulti) {
            JnRPGGenVar* pRecord = pFnc->pkGetGenVar(pVar);
            RY_ASSERT(pRecord, continue);
            char szCount[32];
            // Loops once per occurrence, with YZMDSI as a five-digit index. With 20 occurrences it
            // runs from 1 to 20, and the field moves below are written once inside the loop.
            GenDo(Number(szCount, pVar->iGetMultiOccurrence()), "YZMDSI", 5, 0);
            const int iOp = m_rDialect.iOccurOp;
            // Both copies are set to the same occurrence before the moves; if one were left
            // behind, fields would go from one occurrence into another.
            RPGCalc(*this, "YZMDSI", iOp, pRecord->pszCopyName(sz, 0), "");
            RPGCalc(*this, "YZMDSI", iOp, pRecord->pszCopyName(sz, 1), "");
        }
        GenReturnParameterMoves(pFnc, pVar);
        if (fMulti) GenEndWhile();
    }
    // A file opened for update needs an update for the compiler: a release that never runs.
    int fFirst = 1;
    for (JnGenRPGVw* pView : m_Vws) {
        // Applies to views opened with mode 'U' that no generated code has marked as changed.
        if (pView->chGetAccessMode() != 'U' || pView->fChanged()) continue;
        // The IF is opened at the first such view and shared by the rest. Comparing OFF with ON is
        // never true, so the lines compile but do not execute.
        if (fFirst) {
            WriteEmptyCommentLine();
            PrintfComment("%s", "Dummy Release for RPG Compiler");
            RPGCalc(*this, RyResText(kTxtRpgOFF), kTxtRpgOpIFEQ, RyResText(kTxtRpgON), "");
        }
        fFirst = 0;
        const std::string strFile = pView->pszGetRPGFileName(1);
        PrintfComment("%s", strFile.c_str());
        JnObj* pLogObj = pkGenWarning(kMsgRpgUpdateFileNotUpdated, strFile.c_str());
        // The generated program still compiles, so the unused update mode is reported as a
        // warning, once for each view.
        fJnErrorLog(pLogObj, pkGetCurBaseBlock(), kMsgRpgUpdateFileNotUpdated, strFile.c_str());
        RPGCalcOp(*this, "", m_rDialect.pszUnlockOp, strFile.c_str(), "", 0, -1, 0, 99, 0);
    }
    // fFirst is still 1 when no IF was opened, and an ENDIF without its IF would not compile.
    if (!fFirst) GenEndIfLine();
    SetSeqKey(kRPGKeyCalculations, kRPGExitSubroutine, kRPGPosEnd);
    WriteEmptyCommentLine();
    JnGenDDSPnl* pPanelFile = pkGetPanelFile();
    if (pFnc->fIsExternal() && pPanelFile) {
        std::string strFile = pPanelFile->pszGetImplName(sz);
        // Cut to the dialect's limit so that CLOSE and OPEN use a file name the compiler accepts.
        // strFile is its own copy, which leaves sz free for the region names below.
        strFile.resize(std::min<size_t>(strFile.size(), m_rDialect.iFileNameLength));
        GenViewIOCalc(nullptr, kTxtRpgOpCLOSE, strFile.c_str(), 0, 93, 0, 0);
        {
            JnRPGSavedKey inner(*this);
            // The matching OPEN is placed at the start of the function itself, not in the exit
            // subroutine, so a program that closed the file on leaving opens it again when it is
            // next called.
            SetSeqKey(kRPGKeyCalculations, static_cast<uint32_t>(pFnc->iGetNumber()), kRPGPosBanner);
            GenViewIOCalc(nullptr, kTxtRpgOpOPEN, strFile.c_str(), 0, 0, 0, 0);
        }
        JnGenDDSPnl* pDev = pFnc->pkGetDevFile();
        if (pDev && pDev->pkGetVariable() && pDev->pkGetVariable()->eClass() == VC_Panel) {
            for (JnDDSRegion* pRegion : pDev->rkGetDDSRegions()) {
                if (!pRegion->fIsSubfile()) continue;
                // Returning with *INLR off keeps an RPG program's fields alive until the next
                // call, so the subfile flags are switched off and the numeric fields zeroed to
                // keep the old values from being carried over.
                for (int iForm : {12, 16})
                    RPGCalc(*this, "", kTxtRpgOpMOVEL, RyResText(kTxtRpgOFF), pRegion->pszGetName(iForm, sz));
                for (int iForm : {8, 7}) RPGCalc(*this, "", kTxtRpgOpZADD, "0", pRegion->pszGetName(iForm, sz));
            }
        }
    }
    // Control leaves the program here. The ENDSR after it is never reached but is required to
    // close the subroutine.
    RPGCalcOp(*this, "", m_rDialect.pszReturnOp, "", "");
    WriteEmptyCommentLine();
    RPGCalcOp(*this, "", kOpENDSR, "", "");
    WriteEmptyCommentLine();
}

// Writes the error handler: it sets the returning status, lets YRYPSSR decide through YZRTPT and
// YZDUMP how to go on, and then dumps, returns or resumes accordingly.
void JnRPGGeneratorBase::GenStatusSubroutine()
{
    JnRPGSavedKey key(*this);
    SetSeqKey(kRPGKeyCalculations, kStatusSubroutine, kRPGPosBanner);
    SubroutineHead(*this, "Program Status Subroutine for Error Handling", "*PSSR");
    SetSeqKey(kRPGKeyCalculations, kStatusSubroutine, kRPGPosBody);
    if (JnGenRPGFld* pStatus = m_pkTopFnc ? pkGetEnvironmentFld(m_pkTopFnc, "*Returning status") : nullptr) {
        char sz[256] = "";
        pStatus->pszGetNameForm(sz, iGetParameterInterface() == 1 ? 0 : 1);
        // A program error takes precedence; the file status counts only when the program status is
        // zero. With YYPSTS 0 and YYFSTS 1218 the caller receives 1218; with YYPSTS 121 it
        // receives 121.
        RPGCalc(*this, "YYPSTS", kTxtRpgOpIFEQ, RyResText(kTxtRpgZEROS), "");
        RPGCalc(*this, "", kTxtRpgOpMOVEL, "YYFSTS", sz);
        GenElseLine();
        RPGCalc(*this, "", kTxtRpgOpMOVEL, "YYPSTS", sz);
        GenEndIfLine();
    }
    WriteEmptyCommentLine();
    RPGCalc(*this, "", kTxtRpgOpCALL, "'YRYPSSR'", "", 0, -1, 0, 99, 0);
    RPGCalc(*this, "", kTxtRpgOpPARM, "", "YZPGDS");
    // Six characters, exactly the length of '*RETRN' tested below.
    RPGCalc(*this, "", kTxtRpgOpPARM, "", "YZRTPT", 6);
    RPGCalc(*this, "", kTxtRpgOpPARM, RyResText(kTxtRpgBLANKS), "YZDUMP", 1);
    WriteEmptyCommentLine();
    RPGCalc(*this, "YZDUMP", kTxtRpgOpIFEQ, "'1'", "");
    RPGCalcOp(*this, "", kOpDUMP, "", "");
    GenEndIfLine();
    WriteEmptyCommentLine();
    // *RETRN is not a return point that ENDSR knows, so it is handled here: *INLR goes on and the
    // program returns with its storage released.
    RPGCalc(*this, "YZRTPT", kTxtRpgOpIFEQ, "'*RETRN'", "");
    RPGCalc(*this, "", kTxtRpgOpMOVE, RyResText(kTxtRpgON), "*INLR");
    RPGCalcOp(*this, "", m_rDialect.pszReturnOp, "", "");
    GenEndIfLine();
    WriteEmptyCommentLine();
    // Factor 2 names the field holding the return point, so any other answer from YRYPSSR decides
    // where RPG continues.
    RPGCalcOp(*this, "", kOpENDSR, "YZRTPT", "");
    WriteEmptyCommentLine();
    WriteFillLine('*');
    WriteEmptyCommentLine();
}

// Writes the subroutine that GenExecuteCommand and GenExecuteLongCommand call after loading the
// command into YZCMD.
void JnRPGGeneratorBase::GenCommandSubroutine()
{
    JnRPGSavedKey key(*this);
    SetSeqKey(kRPGKeyCalculations, kCommandSubroutine, kRPGPosBanner);
    SubroutineHead(*this, "Command Execution Subroutine", kCommandName);
    SetSeqKey(kRPGKeyCalculations, kCommandSubroutine, kRPGPosBody);
    RPGCalc(*this, "", kTxtRpgOpCALL, "'QCMDEXC'", "", 0, -1, 0, 99, 0);
    RPGCalc(*this, "", kTxtRpgOpPARM, "", kCommandField);
    // QCMDEXC takes the command length as a packed 15,5 number. The full 3000 is passed each time,
    // so this value must match the length YZCMD is defined with below.
    RPGCalc(*this, "", kTxtRpgOpPARM, "3000", "YZCMLN", 15, 5);
    WriteEmptyCommentLine();
    // The next command arrives by MOVEL or MOVEA, which leaves the rest of the field as it was.
    // Without this clearing, a 22-character command after one of 60 would still carry the last 38
    // characters of the old one.
    RPGCalc(*this, "", kTxtRpgOpMOVE, RyResText(kTxtRpgBLANKS), kCommandField);
    SetSeqKey(kRPGKeyCalculations, kCommandSubroutine, kRPGPosEnd);
    RPGCalcOp(*this, "", kOpENDSR, "", "");
    WriteEmptyCommentLine();
    SetSeqKey(m_rDialect.lDataStructureKey, 0, 0);
    RPGBanner(*this, "Data Structure Definition for QCMDEXC parameters");
    GenTextWorkField(kCommandField, 3000);
    WriteEmptyCommentLine();
}

// Defines a long character field, by a definition line where the dialect has stand-alone fields,
// otherwise as a data structure without subfields, since an ordinary RPG III field cannot hold
// more than 256 characters.
void JnRPGGeneratorBase::GenTextWorkField(const char* pszName, int iLength)
{
    if (m_rDialect.fStandAloneFields)
        GenDefSpec("", pszName, 1, 0, AS_CHARACTER, iLength, 0, "");
    else
        GenDSSpec("", pszName, 0, 0, 0, iLength);
}

// Meant for a command that fits in one named constant; the full text is also written as a comment,
// because the calculation shows just the constant's name.
void JnRPGGeneratorBase::GenExecuteCommand(const char* pszCommand)
{
    RY_ASSERT(pszCommand, return);
    char szName[256] = "";
    pszGetConstName(szName, pszCommand, 0, AS_CHARACTER, 0, nullptr, nullptr);
    PrintfComment("%s", pszCommand);
    RPGCalc(*this, "", kTxtRpgOpMOVEL, szName, kCommandField);
    GenExecuteSubroutine(kCommandName);
}

// Holds a command as a compile-time array of 80-character entries, which MOVEA lays end to end
// into YZCMD to rebuild the text.
void JnRPGGeneratorBase::GenExecuteLongCommand(const char* pszCommand)
{
    RY_ASSERT(pszCommand, return);
    char szArray[256] = "";
    // Takes a fresh array number, so several long commands in one program each get an array of
    // their own.
    pszMakeRPGName(szArray, 8, iNextArrayNo(), 0);
    const int iLength = static_cast<int>(std::strlen(pszCommand));
    // Rounds up to whole entries: 200 characters give 2 full entries and a remainder of 40, so 3;
    // 160 give exactly 2.
    const int iEntries = iLength / kCommandLine + (iLength % kCommandLine ? 1 : 0);
    GenArraySpec("Open Query File command", szArray, 1, iEntries, kCommandLine, AS_CHARACTER, -1);
    PrintfComment("%s", pszCommand);
    RPGCalc(*this, "", kTxtRpgOpMOVEA, szArray, kCommandField);
    GenExecuteSubroutine(kCommandName);
    // The array's contents are the command text itself, so this must receive the same string that
    // the entry count was computed from.
    GenCompileTimeData(pszCommand);
}

// Parameters are passed to QCLSCAN by position, so the order of the PARM lines is fixed. A value
// in factor 2 is moved into its field before each call, which is why callers need not set the
// start position, trim or wildcard.
void JnRPGGeneratorBase::GenScanSubroutine()
{
    JnRPGSavedKey key(*this);
    SetSeqKey(kRPGKeyCalculations, 0, kRPGPosUtilities);
    SubroutineHead(*this, "String Scan Execution Subroutine", kScanName);
    RPGCalc(*this, "", kTxtRpgOpCALL, "'QCLSCAN'", "", 0, -1, 0, 99, 0);
    RPGCalc(*this, "", kTxtRpgOpPARM, "", "YZSTNG");
    RPGCalc(*this, "", kTxtRpgOpPARM, "", "YZSTLN", 3, 0);
    RPGCalc(*this, "", kTxtRpgOpPARM, "1", "YZSTPO", 3, 0);
    RPGCalc(*this, "", kTxtRpgOpPARM, "", "YZPTRN");
    RPGCalc(*this, "", kTxtRpgOpPARM, "", "YZPTLN", 3, 0);
    RPGCalc(*this, "", kTxtRpgOpPARM, RyResText(kTxtRpgBLANKS), "YZTRNS", 1);
    RPGCalc(*this, "", kTxtRpgOpPARM, "'1'", "YZTRIM", 1);
    RPGCalc(*this, "", kTxtRpgOpPARM, "'?'", "YZWILD", 1);
    // The same temporary field that GenScanCall zeroes, so the position found reaches the code
    // after the call without a further move.
    JnRPGTmpFld* pResult = pkGetFncGenObj('s');
    RY_ASSERT(pResult, return);
    char szResult[256] = "";
    RPGCalc(*this, "", kTxtRpgOpPARM, "", pResult->pszGetName(szResult, 1), pResult->iGetLength(),
            pResult->iGetDecimalsLength());
    WriteEmptyCommentLine();
    // Callers load both fields with MOVEL, which does not pad, so they are blanked after each scan
    // to keep the tail of a longer string out of the next one.
    RPGCalc(*this, "", kTxtRpgOpMOVEL, RyResText(kTxtRpgBLANKS), "YZSTNG");
    RPGCalc(*this, "", kTxtRpgOpMOVEL, RyResText(kTxtRpgBLANKS), "YZPTRN");
    RPGCalcOp(*this, "", kOpENDSR, "", "");
    WriteEmptyCommentLine();
    SetSeqKey(m_rDialect.lDataStructureKey, 0, 0);
    RPGBanner(*this, "Data Structure Definition for QCLSCAN parameters");
    // The longest length that the three-digit fields YZSTLN and YZPTLN can express.
    GenTextWorkField("YZSTNG", 999);
    GenTextWorkField("YZPTRN", 999);
    WriteEmptyCommentLine();
}

// Loads the work fields and runs YSCAN. The lengths passed are the declared lengths of the two
// fields, not the lengths of their contents at run time.
void JnRPGGeneratorBase::GenScanCall(JnGenRPGFld* pString, JnGenRPGFld* pPattern, JnADBlock* pStatement)
{
    RY_ASSERT(pString && pPattern, return);
    JnRPGTmpFld* pResult = pkGetFncGenObj('s');
    RY_ASSERT(pResult, return);
    char sz[256] = "", szNumber[32];
    RPGCalc(*this, "", kTxtRpgOpZADD, RyResText(kTxtRpgZEROS), pResult->pszGetName(sz, 1), pResult->iGetLength(),
            pResult->iGetDecimalsLength());
    RPGCalc(*this, "", kTxtRpgOpMOVEL, pPattern->pszGetName(sz, 1), "YZPTRN");
    RPGCalc(*this, "", kTxtRpgOpMOVEL, pString->pszGetName(sz, 1), "YZSTNG");
    RPGCalc(*this, "", kTxtRpgOpZADD, Number(szNumber, pString->iGetLength()), "YZSTLN");
    RPGCalc(*this, "", kTxtRpgOpZADD, Number(szNumber, pPattern->iGetLength()), "YZPTLN");
    WriteEmptyCommentLine();
    if (pString->fIsDbcs()) {
        // For a double-byte string the pattern is first handled by YRYDTRM, before the scan.
        // YZTRIM is shared: the value set here serves this call, and YSCAN sets it to '1' again
        // for QCLSCAN.
        RPGCalc(*this, "", kTxtRpgOpCALL, "'YRYDTRM'", "", 0, -1, 0, 99, 0);
        RPGCalc(*this, "", kTxtRpgOpPARM, "", "YZPTRN");
        // A missing statement counts as any other operation and gives '2'.
        const int fFirst = pStatement && pStatement->iGetOpCode() == 2541;
        RPGCalc(*this, "", kTxtRpgOpPARM, fFirst ? "'1'" : "'2'", "YZTRIM");
        WriteEmptyCommentLine();
    }
    GenExecuteSubroutine(kScanName);
    // Remembers that the program now contains a call of YSCAN.
    m_fUsesScan = 1;
}

// Follows the pattern of the scan subroutine: positional parameters for YRYDCAT first, then the
// work field definitions in their own section.
void JnRPGGeneratorBase::GenDBCSConcatSubroutine()
{
    JnRPGSavedKey key(*this);
    SetSeqKey(kRPGKeyCalculations, 0, kRPGPosUtilities);
    SubroutineHead(*this, "Concat operation for DBCS capable fields", RyResText(kTxtRpgWorkYRYCAT));
    RPGCalc(*this, "", kTxtRpgOpCALL, "'YRYDCAT'", "", 0, -1, 0, 99, 0);
    RPGCalc(*this, "", kTxtRpgOpPARM, "", RyResText(kTxtRpgWorkYZDSTR));
    RPGCalc(*this, "", kTxtRpgOpPARM, "", RyResText(kTxtRpgWorkYZDLEN), 5, 0);
    RPGCalc(*this, "", kTxtRpgOpPARM, "", RyResText(kTxtRpgWorkYZDST2));
    RPGCalc(*this, "", kTxtRpgOpPARM, "", RyResText(kTxtRpgWorkYZDLN2), 5, 0);
    RPGCalc(*this, "", kTxtRpgOpPARM, "", RyResText(kTxtRpgWorkYZDRSL), 5, 0);
    RPGCalc(*this, "", kTxtRpgOpPARM, "'O'", "YZDKYB", 1);
    RPGCalc(*this, "", kTxtRpgOpPARM, "", RyResText(kTxtRpgWorkYZDTGT));
    WriteEmptyCommentLine();
    RPGCalcOp(*this, "", kOpENDSR, "", "");
    WriteEmptyCommentLine();
    SetSeqKey(m_rDialect.lDataStructureKey, 0, 0);
    RPGBanner(*this, "DBCS Concat parm field definitions");
    // Defines just the second string. YZDSTR and YZDTGT, also passed above, are defined in
    // GenDBCSSubstringSubroutine, and repeating them here would define the same names twice.
    GenTextWorkField(RyResText(kTxtRpgWorkYZDST2), 9999);
    WriteEmptyCommentLine();
}

// Shares YZDSTR, YZDLEN, YZDLN2, YZDRSL, YZDKYB and YZDTGT with the concat subroutine, so a length
// changed in one has to be changed in the other.
void JnRPGGeneratorBase::GenDBCSSubstringSubroutine()
{
    JnRPGSavedKey key(*this);
    SetSeqKey(kRPGKeyCalculations, 0, kRPGPosUtilities);
    SubroutineHead(*this, "Substring for DBCS capable fields", RyResText(kTxtRpgWorkYRYSST));
    RPGCalc(*this, "", kTxtRpgOpCALL, "'YRYDSST'", "", 0, -1, 0, 99, 0);
    RPGCalc(*this, "", kTxtRpgOpPARM, "", RyResText(kTxtRpgWorkYZDSTR));
    RPGCalc(*this, "", kTxtRpgOpPARM, "", RyResText(kTxtRpgWorkYZDLEN), 5, 0);
    RPGCalc(*this, "", kTxtRpgOpPARM, "'O'", "YZDKYB", 1);
    RPGCalc(*this, "", kTxtRpgOpPARM, "", RyResText(kTxtRpgWorkYZDSTP), 5, 0);
    RPGCalc(*this, "", kTxtRpgOpPARM, "", RyResText(kTxtRpgWorkYZDLN2), 5, 0);
    RPGCalc(*this, "", kTxtRpgOpPARM, "", RyResText(kTxtRpgWorkYZDRSL), 5, 0);
    // The call takes the same field in a second position; its length was already given at the
    // first.
    RPGCalc(*this, "", kTxtRpgOpPARM, "'O'", "YZDKYB");
    RPGCalc(*this, "", kTxtRpgOpPARM, "", RyResText(kTxtRpgWorkYZDTGT));
    RPGCalc(*this, "", kTxtRpgOpPARM, "", RyResText(kTxtRpgWorkYZDRTN), 7);
    WriteEmptyCommentLine();
    RPGCalcOp(*this, "", kOpENDSR, "", "");
    WriteEmptyCommentLine();
    SetSeqKey(m_rDialect.lDataStructureKey, 0, 0);
    RPGBanner(*this, "DBCS Substring parm field definitions");
    GenTextWorkField(RyResText(kTxtRpgWorkYZDSTR), 9999);
    GenTextWorkField(RyResText(kTxtRpgWorkYZDTGT), 9999);
    WriteEmptyCommentLine();
}

// Sets no key of its own, so the lines land wherever the caller is writing. The answer is one
// character in ZZCOLR, which GenInitSubroutine compares with ON.
void JnRPGGeneratorBase::GenColourTest()
{
    PrintfComment("%s", "Is display device color capable?");
    RPGCalc(*this, "", kTxtRpgOpCALL, "'YRYDSP'", "", 0, -1, 0, 99, 0);
    RPGCalc(*this, "", kTxtRpgOpPARM, "", "ZZCOLR", 1);
}

// The binary field is made a subfield of an unnamed data structure, occupying positions 1 to 4
// with no decimals.
void JnRPGGeneratorBase::GenLengthWorkField()
{
    JnRPGSavedKey key(*this);
    SetSeqKey(kRPGKeyDataStructures, 0, 0);
    GenDSSpec("", "", 0, 0, 0, 0);
    GenSubfieldSpec("", "YZLN", AS_BINARY, 1, 4, 0);
}

// The subfield starts at position 1, so iBytes is both its length and its end position; 4 gives
// positions 1 to 4. The digit count is accepted but not used.
void JnRPGGeneratorBase::GenConversionWorkField(const char* pszComment, const char* pszName, int cType, int iBytes,
                                                int /*iDigits*/, int iDecimals)
{
    JnRPGSavedKey key(*this);
    SetSeqKey(kRPGKeyDataStructures, 0, 0);
    GenDSSpec(pszComment, "", 0, 0, 0, 0);
    GenSubfieldSpec("", pszName, cType, 1, iBytes, iDecimals);
}

// *INLR has to be on before the exit subroutine runs, because that subroutine returns from the
// program itself and control does not come back to the line after it.
void JnRPGGeneratorBase::GenExitProgram()
{
    RPGCalc(*this, "", kTxtRpgOpMOVEL, RyResText(kTxtRpgON), "*INLR");
    GenExecuteSubroutine(kExitSubroutine);
    m_fExitCalled = 1;
}
