// The RPG IV forms of the program's work definitions: the program status structure, the
// scratch fields, the index, date and device-file work fields as stand-alone definitions, the
// indicator array and the record formats' indicator areas, the length work field.
#include "program/gen/rpggen/rpgivgen/jnrpgivgenerator.h"

#include "program/gen/rpggen/jnddsfmt.h"
#include "program/gen/rpggen/jnddspnl.h"
#include "program/gen/rpggen/jnddsrgn.h"
#include "program/gen/rpggen/rpgframeutil.h"

#include "actiondiagram/variable/ryvarstore.h"
#include "platform/ryutil/ryassert.h"
#include "repository/genobj/jngenfld.h"

#include <string>

namespace {
constexpr char kSource[] = "Src\\Gen\\RpgIVgen\\RpgIVs_def";
// Length of the six scratch fields; WriteDefType prints it right-aligned in a five-column length
// field.
constexpr int kScratchLength = 9999;
// The indicators of one record format.
constexpr int kFormatIndicators = 99;

// A banner of '.' whose last fill line is ended.
void DotBanner(JnRPGGeneratorBase& gen, const char* pszText)
{
    gen.PrintfCommentBanner('.', "%s", pszText);
    // The banner can leave its last line open. Ending it only when the column is not 0 keeps the
    // next line off the banner without adding an empty line.
    if (gen.iGetColumn() != 0) gen.Write("\n");
}
} // namespace

// Goes over the device files three times: first for their stand-alone work fields, then for the
// region structures with their subroutines, last for the event structures. Each group thus stays
// together under its own banner.
void JnRPGIVGenerator::GenWorkDataStructures()
{
    JnRPGSavedKey key(*this);
    // The banners go out under the current key, so it has to be set before the first one;
    // GenDefSpec and GenExtDSSpec also set it for themselves.
    SetSeqKey(kRPGKeyDefinitions, 0, 0);
    DotBanner(*this, "Program Information Data Structure");
    // The last two arguments ask for an empty comment line behind the structure and for the S in
    // position 23, which marks it as the program status structure.
    GenExtDSSpec("YZPGDS", "YRYPGMDS4", "", 1, 1);
    DotBanner(*this, "Data structures used for field manipulation");
    // Whatever the texts say, these are stand-alone fields: fStandalone puts S in position 24, and
    // the empty value gives a bare INZ, the default start value of the type.
    GenDefSpec("Factor1 scratch DS", "YZSCF1", 1, 1, AS_CHARACTER, kScratchLength, 0, "");
    GenDefSpec("Factor2 scratch DS", "YZSCF2", 1, 1, AS_CHARACTER, kScratchLength, 0, "");
    GenDefSpec("Result  scratch DS", "YZSCRS", 1, 1, AS_CHARACTER, kScratchLength, 0, "");
    GenDefSpec("Factor1 scratch DS", "YZSCU1", 1, 1, AS_UNICODE, kScratchLength, 0, "");
    GenDefSpec("Factor2 scratch DS", "YZSCU2", 1, 1, AS_UNICODE, kScratchLength, 0, "");
    GenDefSpec("Result  scratch DS", kUnicodeScratch, 1, 1, AS_UNICODE, kScratchLength, 0, "");
    DotBanner(*this, "System Field Definition/Initialization");
    GenDefSpec("Array index for Factor1.", "J", 1, 1, AS_PACKED, 5, 0, "0");
    GenDefSpec("Array index for Factor2.", "K", 1, 1, AS_PACKED, 5, 0, "0");
    GenDefSpec("Array index for Result.", "L", 1, 1, AS_PACKED, 5, 0, "0");
    GenDefSpec("Array index for Local use.", "N", 1, 1, AS_PACKED, 5, 0, "0");
    GenDefSpec("Date work field", "YZDTV8", 1, 1, AS_ZONED, 8, 0, "0");
    // One buffer serves the field names in turn. Each name is written out by its own call before
    // the next pszGetName fills the buffer again.
    char szName[256] = "";
    // A one-character field. The value has to bring its own RPG quotes: "'1'" becomes INZ('1').
    auto Flag = [&](const char* pszComment, const char* pszName, const char* pszValue) {
        GenDefSpec(pszComment, pszName, 1, 1, AS_CHARACTER, 1, 0, pszValue);
    };
    // A packed field without decimals. Its value comes without quotes: "1" becomes INZ(1).
    auto Number = [&](const char* pszComment, const char* pszName, int iDigits, const char* pszValue) {
        GenDefSpec(pszComment, pszName, 1, 1, AS_PACKED, iDigits, 0, pszValue);
    };
    for (JnGenObj* pEntry : m_DevFiles) {
        auto* pFile = static_cast<JnGenDDSPnl*>(pEntry);
        RyVariable* pVar = pFile->pkGetVariable();
        // A report gets its print fields and none of the cursor or region fields. A file without a
        // variable is handled as a display.
        if (pVar && pVar->eClass() == VC_Report) {
            Number("Panel print line counter", pFile->pszGetName(15, szName), 5, "0");
            Flag("Panel print Overflow flag. Initialize to OFF", pFile->pszGetName(19, szName), "'0'");
            Flag("Panel print OK-On-Overflow flag. Initialize to OFF", pFile->pszGetName(20, szName), "'0'");
            Flag("Panel print New-Page flag. Initialize to ON", pFile->pszGetName(21, szName), "'1'");
            continue;
        }
        // Screen rows and columns count from 1, hence the start value.
        Number("Current cursor row position. Initialize to 1", pFile->pszGetName(5, szName), 3, "1");
        Number("Current cursor column position. Initialize to 1", pFile->pszGetName(6, szName), 3, "1");
        for (JnDDSRegion* pRegion : pFile->rkGetDDSRegions()) {
            char szRegion[256] = "";
            const std::string strComment =
                std::string("Region ") + pRegion->pszGetName(szRegion) + ". Initialize usage to Visible";
            Flag(strComment.c_str(), pRegion->pszGetName(0, szName), "'1'");
            // A plain region needs just the visibility flag; the record numbers and grid flags
            // below belong to subfiles.
            if (!pRegion->fIsSubfile()) continue;
            Number("Subfile read RRN. Initialize to Zero", pRegion->pszGetName(5, szName), 5, "0");
            Number("Subfile Max RRN. Initialize to Zero\n", pRegion->pszGetName(8, szName), 5, "0");
            Flag("Subfile Control Iintialized.  Initialize to OFF", pRegion->pszGetName(12, szName), "'0'");
            // Starts at 1, unlike the two record numbers above, which start at 0.
            Number("Initialize RRN of last grid I/O operation", pRegion->pszGetName(25, szName), 5, "1");
            Flag("Grid row deleted flag. Initialize to OFF", pRegion->pszGetName(16, szName), "'0'");
            Flag("Initialize Grid append done to OFF", pRegion->pszGetName(22, szName), "'0'");
            Flag("In ForPage loop for this grid. Initialize to No.", pRegion->pszGetName(23, szName), "'0'");
            Flag("In ForPage loop for this grid save area. Initialize to No.", pRegion->pszGetName(24, szName), "'0'");
        }
    }
    DotBanner(*this, "Region data structures");
    for (JnGenObj* pEntry : m_DevFiles)
        for (JnDDSRegion* pRegion : static_cast<JnGenDDSPnl*>(pEntry)->rkGetDDSRegions()) {
            // Has to run before the row-removal subroutine, which takes the row length returned
            // here.
            const int iRowLength = GenRegionDataStructures(pRegion);
            // A grid's removed rows go through its row-removal subroutine, sized by its row data.
            if (pRegion->fIsSubfile()) GenDeleteGridRowsSubr(pRegion, iRowLength);
            // The states the diagrams asked of the region, out of line.
            GenRegionStateSubr(pRegion);
        }
    // The event data structures come with the screen loop.
    DotBanner(*this, "Event Data Structures");
    for (JnGenObj* pEntry : m_DevFiles) {
        auto* pFile = static_cast<JnGenDDSPnl*>(pEntry);
        // The same test as in the first pass, so reports get no event structure and a file without
        // a variable does.
        if (pFile->pkGetVariable() && pFile->pkGetVariable()->eClass() == VC_Report) continue;
        GenEventStructure(pFile);
    }
}

void JnRPGIVGenerator::GenIndicatorArray(const char* pszArrayName)
{
    RY_ASSERT(pszArrayName, return);
    // The array has 9999 entries when m_iIndBlock is set, else it ends just below m_iIndBase: a
    // base of 199 gives entries 1 to 198.
    const int n = m_iIndBlock ? 9999 : m_iIndBase - 1;
    JnRPGSavedKey key(*this);
    SetSeqKey(kRPGKeyDefinitions, 0, 0);
    PrintfComment("%s", "DDS Indicator Array definitions");
    // Without name, length and options this writes just D and DS, an unnamed structure that the
    // array line below becomes a subfield of. GenDSSpec sets no key of its own, so the key above
    // is needed.
    GenDSSpec("", "", 0, 0, 0, 0);
    GenSubfieldSpec("DDS Indicator Array definitions", pszArrayName, 'u', 1, n, -1);
    // Continues the subfield line just written and has to follow it directly. Positions 1 to n
    // shared by n entries leave one byte for each indicator.
    GenArrayDimSpec("", pszArrayName, n, 1, AS_CHARACTER, -1);
}

// Writes a subfield without a structure line of its own, so it belongs to the structure last
// opened; no other structure may come between that one and this call.
void JnRPGIVGenerator::GenRecordIndicatorArea(JnDDSRecFmt* pFormat)
{
    RY_ASSERT(pFormat, return);
    char szFormat[256] = "";
    char szRegion[256] = "";
    char szArea[256] = "";
    pFormat->pszGetName(szFormat);
    pFormat->pszGetRegionName(szRegion);
    pFormat->pszGetIndicatorArray(szArea);
    const std::string strComment = std::string(szFormat) + " - " + szRegion;
    JnRPGSavedKey key(*this);
    SetSeqKey(kRPGKeyDefinitions, 0, 0);
    // The calculations index the area by indicator number: an array of its own over the
    // indicator array.
    const int s = pFormat->iGetArrayOffset();
    // The offset counts from 1 and the end is included: offset 100 gives positions 100 to 198,
    // which are 99 indicators.
    GenSubfieldSpec(strComment.c_str(), szArea, AS_CHARACTER, s, s + kFormatIndicators - 1, -1);
    GenArrayDimSpec("", szArea, kFormatIndicators, 1, AS_CHARACTER, -1);
}

// Sets no key because GenDefSpec does. The field gets no INZ, and with the integer option its 9
// digits are written as 10I.
void JnRPGIVGenerator::GenLengthWorkField() { GenDefSpec("", "YZLN", 1, 0, AS_BINARY, 9, 0, ""); }

// The byte length is ignored: a stand-alone definition takes its length in digits. No start value
// is written.
void JnRPGIVGenerator::GenConversionWorkField(const char* pszComment, const char* pszName, int cType, int /*iBytes*/,
                                              int iDigits, int iDecimals)
{
    JnRPGSavedKey key(*this);
    SetSeqKey(kRPGKeyDefinitions, 0, 0);
    GenDefSpec(pszComment, pszName, 1, 0, cType, iDigits, iDecimals, "");
}
