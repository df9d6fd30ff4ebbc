// The drop-down list prompt of a 5250 panel: a 5250 display has no drop-down list, so a list
// field is an input field whose values the host's value-list program shows when the user
// presses F4 on it. The out-of-line subroutine the event-information step calls serves the
// prompt (the chosen value into the field, a grid row marked modified and updated) and, with
// the cursor outside every grid, the paging keys, which move the first grid; either sets the
// screen loop's prompt flag, so that the panel is shown again without running the event
// blocks. Both dialects share these bodies: the RPG IV line writers lay the lines out.
#include "program/gen/rpggen/jnrpggenbase.h"
#include "program/gen/rpggen/rpgscreennames.h"

#include "program/gen/rpggen/jnddsfmt.h"
#include "program/gen/rpggen/jnddspnl.h"
#include "program/gen/rpggen/jnddsrgn.h"
#include "program/gen/rpggen/jngenrpgfld.h"
#include "program/gen/rpggen/jngenrpgfnc.h"
#include "program/gen/rpggen/jnrpgddsfld.h"
#include "program/gen/rpggen/jnrpgfldimpl.h"
#include "program/gen/rpggen/jnrpgname.h"
#include "program/gen/rpggen/rpgframeutil.h"

#include "panel/data/jnpnlelem.h"
#include "panel/data/jnpnlelemgen.h"
#include "platform/ryutil/ryassert.h"
#include "platform/ryutil/ryresource.h"
#include "repository/genobj/jnbuildopt.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/object/jnobj.h"
#include "resources/ids/rpggen.h"
#include "tables/rypnpids.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {
constexpr int kInternalFailure = 10265;

constexpr int kNameKindSubroutine = 4;
constexpr int kNameKindEndTag = 5;
constexpr int kNameKindWork = 11;
// The list prompt subroutines stand among the program's own, after the event-information ones.
constexpr uint32_t kListPromptSubroutine = 0xFFF6;
// The prompt key and the two paging keys of the key table.
constexpr int kKeyPrompt = 115;
constexpr int kKeyPageBack = 33;
constexpr int kKeyPageOn = 34;
// Grid element properties: lines of a grid row, rows that fold.
constexpr int kIndGridIO = 95;
constexpr int kIndCall = 99;
constexpr char kInd95[] = "*IN95";
constexpr char kKeyName[] = "ZZFKEY";
constexpr char kPositionOffset[] = "ZZSFLO";
// The value-list program: the suffix of its name, the parameters without resource text.
constexpr char kValueListSuffix[] = "SV";
constexpr char kListFunction[] = "ZZDDLF";
constexpr char kListPanel[] = "ZZDDLS";
constexpr char kListControl[] = "ZZDDLI";
constexpr char kListChosen[] = "ZZDDLR";
constexpr char kChosen[] = "'Y'";
constexpr char kUndefinedKey[] = "Undefined panel key";

const char* pszOn() { return RyResText(kTxtRpgON); }
const char* pszOff() { return RyResText(kTxtRpgOFF); }
const char* pszBlanks() { return RyResText(kTxtRpgBLANKS); }

std::string Quoted(JnDDSRecFmt* pFormat)
{
    char sz[256] = "";
    return std::string("'") + pFormat->pszGetName(sz) + "'";
}

std::string Decimal(long l)
{
    char sz[32] = "";
    std::snprintf(sz, sizeof sz, "%ld", l);
    return sz;
}

int fIsNumeric(int c) { return c == AS_BINARY || c == AS_PACKED || c == AS_ZONED; }

// The panel's name for the banner: its layout root's, else the panel object's.
std::string PanelName(JnGenDDSPnl* pFile, JnPnlElem* pRoot)
{
    char sz[JnObj::kNameBufLen] = "";
    if (pRoot->pszGetName(sz, PN_SIMPLE) && *sz) return sz;
    JnObj* pPanel = pFile->pobjGetRealObject();
    return pPanel && pPanel->pszGetName() ? pPanel->pszGetName() : "";
}

// A region with a variable, the format its prompts read, and its list fields with their list
// controls.
struct JnPromptRegion {
    JnDDSRegion* pRegion = nullptr;
    JnDDSRecFmt* pFormat = nullptr;
    std::vector<std::pair<JnRPGDDSFld*, JnGenPnlElem*>> fields;
};
} // namespace

int JnRPGGeneratorBase::fLoopHasListPrompt(JnGenDDSPnl* pFile) { return pFile && pFile->fHasPromptKey(); }

void JnRPGGeneratorBase::GenLoopListPrompt(const char* pszPromptFlag) { GenListPromptSubr(pszPromptFlag); }

int JnRPGGeneratorBase::GenListPromptSubr(const char* pszPromptFlag)
{
    const char* kSource = m_rDialect.pszPromptSource;
    JnGenRPGFnc* pFnc = m_pkCurFnc;
    RY_ASSERT(pFnc && pszPromptFlag, return kInternalFailure);
    JnGenDDSPnl* pFile = pFnc->pkGetDevFile();
    RY_ASSERT(pFile, return kInternalFailure);
    JnPnlElem* pRoot = pFile->pkGetRootElem();
    RY_ASSERT(pRoot, return kInternalFailure);

    // Everything the subroutine reads is looked up first, so that a model fault writes nothing.
    std::vector<JnPromptRegion> regions;
    std::vector<JnDDSRegion*> grids;
    for (JnDDSRegion* pRegion : pFile->rkGetDDSRegions()) {
        if (pRegion->fIsSubfile()) grids.push_back(pRegion);
        if (!pRegion->pkGetVariable()) continue;
        JnPromptRegion entry;
        entry.pRegion = pRegion;
        entry.pFormat = pRegion->pkGetRecFmt(pRegion->fIsSubfile());
        RY_ASSERT(entry.pFormat, return kInternalFailure);
        RY_ASSERT(!pRegion->fIsSubfile() || pRegion->pkGetElem(), return kInternalFailure);
        for (JnRPGDDSFld* pField : entry.pFormat->rkGetMainFields()) {
            JnGenPnlElem* pList = pField->pGetDataGenPnlElem();
            if (!pList || !pList->fIsDDSListControl()) continue;
            RY_ASSERT(pField->pobjGetRealObject() && pList->pGetElement(), return kInternalFailure);
            entry.fields.emplace_back(pField, pList);
        }
        regions.push_back(std::move(entry));
    }
    for (JnDDSRegion* pGrid : grids)
        RY_ASSERT(pGrid->pkGetRecFmt(0) && pGrid->pkGetRecFmt(1) && pGrid->pkGetElem(), return kInternalFailure);

    char szSubr[256] = "", szExit[256] = "";
    const int iEntry = pFnc->iNextEntry();
    pszMakeRPGName(szSubr, kNameKindSubroutine, pFnc->iGetNumber(), iEntry);
    pszMakeRPGName(szExit, kNameKindEndTag, pFnc->iGetNumber(), iEntry);
    GenExecuteSubroutine(szSubr);
    JnRPGSavedKey key(*this);
    SetSeqKey(kRPGKeyCalculations, kListPromptSubroutine, kRPGPosBody);
    PrintfCommentBanner('*', "List control prompt processing - %s", PanelName(pFile, pRoot).c_str());
    if (iGetColumn() != 0) Write("\n");
    RPGCalcOp(*this, szSubr, kOpBEGSR, "", "");
    WriteEmptyCommentLine();
    RPGCalc(*this, "", kTxtRpgOpMOVEL, pszOff(), pszPromptFlag, 1);

    // A key the key table cannot name: the comment, the open tests closed, the subroutine ended.
    auto Undefined = [&](int iOpen) {
        PrintfComment("%s", kUndefinedKey);
        for (int i = 0; i < iOpen; ++i) GenEndIfLine();
        RPGCalcOp(*this, "", kOpENDSR, "", "");
        return kInternalFailure;
    };
    char szPromptKey[16] = "";
    if (!*pszGetRPGKeyName(kKeyPrompt, szPromptKey)) return Undefined(0);
    const std::string strCursorFormat = FileGenName(pFile, kDspCursorFormat);
    RPGCalc(*this, kKeyName, kTxtRpgOpIFEQ, szPromptKey, "");

    for (const JnPromptRegion& entry : regions) {
        JnDDSRegion* pRegion = entry.pRegion;
        const int fGrid = pRegion->fIsSubfile();
        WriteEmptyCommentLine();
        RPGCalc(*this, strCursorFormat.c_str(), kTxtRpgOpIFEQ, Quoted(entry.pFormat).c_str(), "");
        if (fGrid) {
            // The row under the cursor made current.
            const std::string strNumber = RegionGenName(pRegion, kRgnRecordNumber);
            PrintfComment("%s", "Calculate subfile record for propmt");
            GenSubfilePositionCall(pRegion, kTxtRpgSflFunctionPrompt);
            RPGCalc(*this, RegionGenName(pRegion, kRgnRecordOnTop).c_str(), kTxtRpgOpADD, kPositionOffset,
                    strNumber.c_str());
            GenChainFormat(strNumber.c_str(), entry.pFormat, kIndGridIO);
            RPGCalc(*this, kInd95, kTxtRpgOpIFEQ, pszOff(), "");
        }
        for (const auto& [pField, pList] : entry.fields) {
            const int iFocus = iGenListPromptFocusTest(pRegion->pkGetVariable(), pField->pobjGetRealObject());
            if (iFocus <= 0) continue;
            const int fInput = GenTestInputCapable(pField, 0) ? 1 : 0;
            const int fShown = GenIfNotNonDisplay(pField, 0) ? 1 : 0;
            GenListPromptCall(kTxtRpgListFunctionSelect, pFile, pRegion, pField, pList->pGetElement());
            RPGCalc(*this, "", kTxtRpgOpMOVEL, pszOn(), pszPromptFlag);
            GenGridRowFlags(pRegion);
            GenGridRowUpdate(pRegion, 0, 1);
            RPGCalc(*this, "", kTxtRpgOpGOTO, szExit, "");
            for (int i = 0; i < fShown + fInput + iFocus; ++i) GenEndIfLine();
        }
        if (fGrid) {
            GenGridRowUpdate(pRegion, 0, 1);
            GenEndIfLine();
        }
        GenEndIfLine();
    }

    // The paging keys outside the grids move the first grid.
    std::string strPaged;
    if (!grids.empty()) {
        char szBack[16] = "", szOn[16] = "";
        if (!*pszGetRPGKeyName(kKeyPageBack, szBack) || !*pszGetRPGKeyName(kKeyPageOn, szOn)) return Undefined(1);
        PrintfComment("%s", "Trap off-grid scroll requests");
        GenElseLine();
        char sz[256] = "";
        strPaged = pszMakeRPGName(sz, kNameKindWork, pFnc->iGetNumber(), pFnc->iNextField());
        RPGCalc(*this, "", kTxtRpgOpMOVEL, pszOff(), strPaged.c_str(), 1);
        GenOutsideGridsTest(pFile);
        if (grids.size() == 1) {
            JnDDSRegion* pGrid = grids.front();
            JnGenPnlElem* pElem = pGrid->pkGetElem();
            char szLast[256] = "", szRows[256] = "";
            pszMakeRPGName(szLast, kNameKindWork, pFnc->iGetNumber(), pFnc->iNextField());
            pszMakeRPGName(szRows, kNameKindWork, pFnc->iGetNumber(), pFnc->iNextField());
            const std::string strTop = RegionGenName(pGrid, kRgnRecordOnTop);
            const std::string strShown = RegionGenName(pGrid, kRgnDisplayRecord);
            // A figure below 1 pages by one row, never the wrong way.
            const long lLines = std::max<long>(pElem->lGetEnumProp(kPropRows), 1L);
            RPGCalc(*this, "", kTxtRpgOpZADD, Decimal(lLines).c_str(), szRows, 5, 0);
            if (pElem->fGetFlag(kPropFolded)) {
                JnPnlPoint record;
                pGrid->GetRecordSize(record);
                RPGCalc(*this, RegionGenName(pGrid, kRgnSubfileMode).c_str(), kTxtRpgOpIFEQ, pszOn(), "");
                RPGCalc(*this, szRows, kTxtRpgOpMULT, Decimal(record.y).c_str(), szRows);
                GenEndIfLine();
            }
            RPGCalc(*this, kKeyName, kTxtRpgOpIFEQ, szBack, "");
            RPGCalc(*this, strTop.c_str(), kTxtRpgOpANDGT, "1", "");
            RPGCalc(*this, strTop.c_str(), kTxtRpgOpSUB, szRows, strShown.c_str());
            RPGCalc(*this, "", kTxtRpgOpMOVEL, pszOn(), strPaged.c_str());
            GenElseLine();
            RPGCalc(*this, kKeyName, kTxtRpgOpIFEQ, szOn, "");
            RPGCalc(*this, strTop.c_str(), kTxtRpgOpADD, szRows, szLast);
            RPGCalc(*this, "", kTxtRpgOpSUB, "1", szLast, 5, 0);
            RPGCalc(*this, szLast, kTxtRpgOpIFLT, RegionGenName(pGrid, kRgnRecordCount).c_str(), "");
            RPGCalc(*this, szLast, kTxtRpgOpADD, "1", strShown.c_str());
            RPGCalc(*this, "", kTxtRpgOpMOVEL, pszOn(), strPaged.c_str());
            GenEndIfLine();
            GenEndIfLine();
            GenEndIfLine();
        } else {
            RPGCalc(*this, kKeyName, kTxtRpgOpIFEQ, szBack, "");
            RPGCalc(*this, kKeyName, kTxtRpgOpOREQ, szOn, "");
            RPGCalc(*this, "", kTxtRpgOpMOVEL, pszOn(), strPaged.c_str());
            GenEndIfLine();
        }
        GenEndIfLine();
    }
    GenEndIfLine();
    WriteEmptyCommentLine();
    RPGCalcOp(*this, szExit, kOpTAG, "", "");

    // A served prompt keeps the cursor where it was.
    RPGCalc(*this, pszPromptFlag, kTxtRpgOpIFEQ, pszOn(), "");
    RPGCalc(*this, "", kTxtRpgOpZADD, FileGenName(pFile, kDspCursorRow).c_str(),
            FileGenName(pFile, kDspSetCursorRow).c_str(), 0, -1, 0, 0, 0, "Set CSR Row");
    RPGCalc(*this, "", kTxtRpgOpZADD, FileGenName(pFile, kDspCursorColumn).c_str(),
            FileGenName(pFile, kDspSetCursorColumn).c_str(), 0, -1, 0, 0, 0, "Set CSR Col");
    GenEndIfLine();
    if (!grids.empty()) {
        RPGCalc(*this, strPaged.c_str(), kTxtRpgOpIFEQ, pszOn(), "");
        RPGCalc(*this, "", kTxtRpgOpMOVEL, pszOn(), pszPromptFlag);
        GenEndIfLine();
    }
    RPGCalcOp(*this, "", kOpENDSR, "", "");
    return 1;
}

int JnRPGGeneratorBase::GenOutsideGridsTest(JnGenDDSPnl* pFile)
{
    const char* kSource = m_rDialect.pszPromptSource;
    RY_ASSERT(pFile && pFile->iGetGridCount() > 0, return kInternalFailure);
    std::vector<JnDDSRegion*> grids;
    for (JnDDSRegion* pRegion : pFile->rkGetDDSRegions())
        if (pRegion->fIsSubfile()) {
            RY_ASSERT(pRegion->pkGetRecFmt(0) && pRegion->pkGetRecFmt(1), return kInternalFailure);
            grids.push_back(pRegion);
        }
    RY_ASSERT(!grids.empty(), return kInternalFailure);
    const std::string strCursorFormat = FileGenName(pFile, kDspCursorFormat);
    int fFirst = 1;
    for (JnDDSRegion* pGrid : grids) {
        RPGCalc(*this, strCursorFormat.c_str(), fFirst ? kTxtRpgOpIFNE : kTxtRpgOpANDNE,
                Quoted(pGrid->pkGetRecFmt(1)).c_str(), "");
        RPGCalc(*this, strCursorFormat.c_str(), kTxtRpgOpANDNE, Quoted(pGrid->pkGetRecFmt(0)).c_str(), "");
        fFirst = 0;
    }
    return 1;
}

int JnRPGGeneratorBase::GenListPromptCall(int iFunctionId, JnGenDDSPnl* pFile, JnDDSRegion* pRegion,
                                          JnGenRPGFld* pField, JnPnlElem* pListElem)
{
    const char* kSource = m_rDialect.pszPromptSource;
    RY_ASSERT(pFile && pRegion && pField && pListElem && m_pkCurFnc, return kInternalFailure);
    JnGenPnlElem* pList = pFile->pkGetGenPnlElem(pListElem);
    RY_ASSERT(pList, return kInternalFailure);
    JnRPGFldImpl* pImpl = pField->pkGetImpl();
    if (pImpl) pImpl->GenOperandAccess(1, 0, nullptr);
    char szRead[256] = "", szValue[256] = "";
    pField->pszGetOperandName(szRead, 1, 0);
    pszMakeRPGName(szValue, kNameKindWork, m_pkCurFnc->iGetNumber(), m_pkCurFnc->iNextField());
    // Numbers, dates, times and timestamps go to and from the list's text through the host
    // casts.
    const int fCast = fIsNumeric(pField->eGetFieldAS400Type(1)) || pField->fIsDateTimeType();
    if (fCast)
        GenCastCall(szValue, szRead, 0, 32, -1);
    else
        RPGCalc(*this, "", kTxtRpgOpMOVEL, szRead, szValue, pField->iGetLength());
    RPGCalc(*this, "", kTxtRpgOpMOVEL, pszBlanks(), RyResText(kTxtRpgWorkZZDDLV));

    const std::string strProgram =
        std::string(pszGetBuildOption("RPG400Val", "valuefileprefix", "YRYVAL").c_str()) + kValueListSuffix;
    char szProgram[256] = "";
    pszGetConstName(szProgram, strProgram.c_str(), 0, AS_CHARACTER, 0, nullptr, nullptr);
    JnObj* pPanel = pFile->pobjGetRealObject();
    char szPanel[32] = "";
    std::snprintf(szPanel, sizeof szPanel, "%010ld", static_cast<long>(pPanel ? pPanel->surGetSurrogate() : 0));
    RPGCalc(*this, "", kTxtRpgOpCALL, szProgram, "", 0, -1, 0, 0, kIndCall);
    RPGCalc(*this, "", kTxtRpgOpPARM, RyResText(iFunctionId), kListFunction, 1);
    RPGCalc(*this, "", kTxtRpgOpPARM, szPanel, kListPanel, 11, 0);
    RPGCalc(*this, "", kTxtRpgOpPARM, Decimal(pList->iGetId()).c_str(), kListControl, 5, 0);
    RPGCalc(*this, szValue, kTxtRpgOpPARM, szValue, RyResText(kTxtRpgWorkZZDDLV), 32);
    RPGCalc(*this, "", kTxtRpgOpPARM, pszBlanks(), RyResText(kTxtRpgWorkZZDDLT), 32);
    RPGCalc(*this, "", kTxtRpgOpPARM, pszBlanks(), kListChosen, 1);
    if (iFunctionId != kTxtRpgListFunctionSelect) return 1;

    RPGCalc(*this, kListChosen, kTxtRpgOpIFEQ, kChosen, "");
    // The selector's own value raises the row's events; any other chosen value modifies the row.
    if (pRegion->fIsSubfile() && pField != pRegion->pGetSelectorField())
        RPGCalc(*this, "", kTxtRpgOpMOVEL, pszOn(), RegionGenName(pRegion, kRgnRowModified).c_str());
    char szWrite[256] = "";
    pField->pszGetOperandName(szWrite, 2, 0);
    if (fCast)
        GenCastCall(szValue, szWrite, 1, 0, -1);
    else
        RPGCalc(*this, "", kTxtRpgOpMOVEL, szValue, szWrite);
    if (pImpl) pImpl->PrepareOperand(0, nullptr);
    GenEndIfLine();
    return 1;
}
