// The data structures of a panel region: the record format's fields laid out byte by byte
// under the program's names (3), the hidden companions' names (4) and the screen names (2),
// for a grid region after the attribute bytes of its texts and fields and with the row flags,
// and the column headings' attribute bytes under their raw (17) and "G" names (18). The moves
// of whole regions copy between these structures.
#include "program/gen/rpggen/jnrpggenbase.h"

#include "program/gen/rpggen/jnddsfmt.h"
#include "program/gen/rpggen/jnddspnl.h"
#include "program/gen/rpggen/jnddsrgn.h"
#include "program/gen/rpggen/jngenrpgfld.h"
#include "program/gen/rpggen/jngenrpgfnc.h"
#include "program/gen/rpggen/jnrpgddsfld.h"
#include "program/gen/rpggen/jnrpgfldimpl.h"
#include "program/gen/rpggen/jnrpgname.h"

#include "actiondiagram/variable/ryvarstore.h"
#include "panel/data/jnpnlelemgen.h"
#include "platform/ryutil/ryassert.h"
#include "repository/object/jnobj.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace {
constexpr char kSource[] = "Src\\Gen\\Rpggen\\Rpgs_def";
constexpr int kNameFiller = 55;

// The sequence key set back at the end of a scope.
class RegionKey {
public:
    explicit RegionKey(JnRPGGeneratorBase& gen) : m_gen(gen), m_lKey(gen.lGetSeqKey()) {}
    ~RegionKey() { m_gen.SetSeqKey(m_lKey, 0, 0); }
    RegionKey(const RegionKey&) = delete;
    RegionKey& operator=(const RegionKey&) = delete;

private:
    JnRPGGeneratorBase& m_gen;
    uint32_t m_lKey;
};

std::string RealName(JnGenObj* pObj)
{
    char sz[256] = "";
    return pObj ? pObj->pszGetRealName(sz) : "";
}

std::string Quoted(const std::string& str) { return "'" + str + "'"; }

std::string AttrValue(int iByte)
{
    char sz[16];
    std::snprintf(sz, sizeof sz, "X'%2.2X'", static_cast<unsigned int>(iByte) & 0xFFu);
    return sz;
}

// The field as its screen copy; null for a program field without one in the format.
JnRPGDDSFld* pkScreenOf(JnGenRPGFld* pFld) { return dynamic_cast<JnRPGDDSFld*>(pFld); }

// The program field behind a region field.
JnGenRPGFld* pkProgramOf(JnGenRPGFld* pFld)
{
    JnRPGDDSFld* pScreen = pkScreenOf(pFld);
    return pScreen ? pScreen->pkGetBase() : pFld;
}

// The screen copy of a program field in the format, else the program field itself (a part of
// a shown structure or array that is not shown on its own).
JnGenRPGFld* pkInFormat(JnGenRPGFld* pProgram, JnDDSRecFmt* pFormat)
{
    JnRPGDDSFld* pScreen = pProgram ? pProgram->pkGetScreenFld() : nullptr;
    return pScreen && pScreen->pGetFormat() == pFormat ? pScreen : pProgram;
}

// The element whose colour and options make a field's attribute byte: its data element, else
// its field element.
JnGenPnlElem* pkAttrElem(JnRPGDDSFld* pScreen)
{
    if (!pScreen) return nullptr;
    JnGenPnlElem* pData = pScreen->pGetDataGenPnlElem();
    return pData ? pData : pScreen->pGetGenPnlElem();
}

// The record format whose fields the region's structures lay out: a grid's subfile record.
JnDDSRecFmt* pkLaidOutFormat(JnDDSRegion* pRegion) { return pRegion->pkGetRecFmt(pRegion->fIsSubfile() ? 1 : 0); }

// The host text positions of a UCS-2 field of L characters.
int iGraphicAsTextLength(int iLength) { return iLength / 2 * 5 + (iLength % 2 ? 4 : 1); }
} // namespace

int JnRPGGeneratorBase::GenRegionDataStructures(JnDDSRegion* pRegion)
{
    RY_ASSERT(pRegion, return 0);
    if (pRegion->fIsBase() || !pRegion->pkGetElem()) return 0;
    JnDDSRecFmt* pFormat = pkLaidOutFormat(pRegion);
    JnGenDDSPnl* pFile = pRegion->pkGetPanel();
    RY_ASSERT(pFormat && pFile, return 0);
    RegionKey key(*this);
    SetSeqKey(m_rDialect.lDataStructureKey, 0, 0);
    WriteRuleLine();
    char szRegion[256] = "";
    std::string strPanel = pFile->pkGetRootView() ? pFile->pkGetRootView()->pszGetCommentText() : "";
    if (strPanel.empty()) strPanel = RealName(pFile);
    PrintfComment("Panel: %s, Region: %s", strPanel.c_str(), pFormat->pszGetRegionName(szRegion));
    const int fGrid = pRegion->fIsSubfile();
    const int fReport = pRegion->fIsReportVariable();
    char szName[256] = "";
    // A structure needs subfields or a length: a fieldless region's names stand alone in RPG IV,
    // and are one-position structures in RPG, which declares no stand-alone field here.
    const int fFieldless = !fGrid && pFormat->rkGetMainFields().iGetLength() == 0;
    if (m_rDialect.fStandAloneFields && fFieldless) {
        for (int iName : {3, 4, 2}) {
            if (iName == 4 && fReport) continue;
            GenDefSpec("", pRegion->pszGetName(iName, szName), 1, 0, AS_CHARACTER, 1, 0, "");
        }
        return 0;
    }
    JnContainer<JnGenRPGFld> collected;
    auto Structure = [&](int iName, int fScreenNames, int fProgramNames, int fGridFlags) {
        GenDSSpec("", pRegion->pszGetName(iName, szName), 0, 0, 0, fFieldless ? 1 : 0);
        int p = 1;
        GenRegionFields(pRegion, &p, &collected, 0, fScreenNames, fProgramNames, 0);
        GenRegionFields(pRegion, &p, &collected, 1, fScreenNames, fProgramNames, 0);
        if (fGridFlags) GenRegionFields(pRegion, &p, &collected, 1, fScreenNames, fProgramNames, 1);
        return p;
    };
    Structure(3, 0, 1, fGrid);
    int iResult = 0;
    if (!fReport) iResult = Structure(4, 0, 0, 0) - 1;
    Structure(2, 1, 1, 0);
    if (fGrid) {
        GenDSSpec("", pRegion->pszGetName(17, szName), 0, 0, 0, 0);
        GenRegionGridAttributes(pRegion, 0);
        GenDSSpec("", pRegion->pszGetName(18, szName), 0, 0, 0, 0);
        GenRegionGridAttributes(pRegion, 1);
    }
    if (collected.iGetLength() > 0 && pRegion->pkGetFnc() && pRegion->pkGetVariable())
        GenFieldWorkDS(pRegion->pkGetFnc(), pRegion->pkGetVariable(), &collected);
    return iResult;
}

void JnRPGGeneratorBase::GenRegionAttrByte(const char* pszComment, const char* pszName, int iPos, int iByte)
{
    const std::string strValue = AttrValue(iByte);
    if (m_rDialect.fStandAloneFields)
        GenDefSpec(pszComment, pszName, 0, 1, AS_CHARACTER, 1, 0, strValue.c_str());
    else
        GenInitSubfieldSpec(pszComment, pszName, AS_CHARACTER, iPos, iPos, -1, strValue.c_str());
}

void JnRPGGeneratorBase::GenRegionFields(JnDDSRegion* pRegion, int* piPos, JnContainer<JnGenRPGFld>* pCollected,
                                         int fWrite, int fScreenNames, int fProgramNames, int fGridFlags)
{
    RY_ASSERT(pRegion && piPos, return);
    JnDDSRecFmt* pFormat = pkLaidOutFormat(pRegion);
    RY_ASSERT(pFormat, return);
    char szName[256] = "";
    if (fGridFlags) {
        auto Flag = [&](const char* pszComment, int iName) {
            pRegion->pszGetName(iName, szName);
            if (m_rDialect.fStandAloneFields)
                GenDefSpec(pszComment, szName, 0, 1, AS_CHARACTER, 1, 0, "");
            else
                GenInitSubfieldSpec(pszComment, szName, AS_CHARACTER, *piPos, *piPos, -1, "");
            ++*piPos;
        };
        Flag("Subfile Row Modified Flag", 13);
        if (pRegion->pGetSelectorField()) Flag("Subfile Row Selected Flag", 14);
        Flag("Subfile Remove Row Flag", 15);
        return;
    }
    if (!fWrite) {
        // Single-record regions have no attribute bytes.
        if (!pRegion->fIsSubfile()) return;
        for (JnDDSText* pText : pFormat->rkGetTexts()) {
            if (fScreenNames || fProgramNames) {
                char szKind[256] = "";
                char szText[256] = "";
                const std::string strComment = std::string("---> ") + pText->pszGetKindName(szKind) + " Display Attr";
                if (fScreenNames)
                    pText->pszGetRawName(szName, 0);
                else
                    pText->pszGetName(szName, 0);
                GenRegionAttrByte(strComment.c_str(), szName, *piPos,
                                  iGetDisplayAttrByte(pText->pkGetElem(), szText, nullptr));
            }
            ++*piPos;
        }
    }
    // A UCS-2 field takes more positions under the screen and hidden names than under the
    // program's: RPG IV then places every field by its positions, so the three structures keep
    // one layout.
    int fGraphic = 0;
    if (m_rDialect.fUnicode)
        for (JnRPGDDSFld* pField : pFormat->rkGetFields())
            if (pField->pkGetBase() && pField->pkGetBase()->eGetFieldAS400Type(1) == AS_UNICODE) fGraphic = 1;
    const int fFirst = *piPos != 1 || fGraphic;
    for (JnRPGDDSFld* pField : pFormat->rkGetMainFields())
        GenRegionField(pRegion, pField, piPos, pCollected, fWrite, fScreenNames, fProgramNames, fFirst);
}

int JnRPGGeneratorBase::GenRegionField(JnDDSRegion* pRegion, JnGenRPGFld* pFld, int* piPos,
                                       JnContainer<JnGenRPGFld>* pCollected, int fWrite, int fScreenNames,
                                       int fProgramNames, int fFirst)
{
    RY_ASSERT(pRegion && pFld && piPos, return 0);
    JnRPGDDSFld* pScreen = pkScreenOf(pFld);
    JnGenRPGFld* pProgram = pkProgramOf(pFld);
    RY_ASSERT(pProgram, return 0);
    if (fWrite && fScreenNames && !pProgram->fIsArrayElementField() && pProgram->fHasValues())
        GenFieldValueConstants(pProgram);
    // The name of a structure's or array's own subfield, its implementation's work
    // definitions first in RPG.
    auto Whole = [&](int iFrom, int iLength) {
        JnGenRPGFld* pNamed = fScreenNames    ? static_cast<JnGenRPGFld*>(pScreen)
                              : fProgramNames ? pProgram
                                              : (pScreen ? pScreen->pkGetHFld() : nullptr);
        JnRPGFldImpl* pImpl = pNamed ? pNamed->pkGetImpl() : nullptr;
        if (pImpl && !m_rDialect.fStandAloneFields) pImpl->GenWorkDefinitions(pCollected, 0, 3, 0);
        if (pNamed && iLength > 0) {
            char szName[256] = "";
            pNamed->pszGetNameForm(szName, 0);
            GenSubfieldSpec(Quoted(RealName(pProgram)).c_str(), szName, AS_CHARACTER, iFrom, iFrom + iLength - 1, -1);
        }
        if (pImpl && m_rDialect.fStandAloneFields) pImpl->GenWorkDefinitions(pCollected, 0, 3, 0);
    };
    int iLength = 0;
    if (pProgram->iGetOccurs() > 0) {
        const int iFrom = *piPos;
        const int iWide = m_rDialect.fUnicode && pProgram->eGetFieldAS400Type(1) == AS_UNICODE ? 2 : 1;
        const int iAll = pProgram->iGetOccurs() * iWide * pProgram->iGetByteLength(1);
        if (fWrite) {
            Whole(iFrom, iAll);
            iLength = iAll;
        }
        GenRegionArrayElements(pRegion, pFld, piPos, pCollected, fWrite, fScreenNames, fProgramNames, 1);
        // Elements the format does not hold still take their bytes.
        if (fWrite) *piPos = std::max(*piPos, iFrom + iAll);
    } else if (pProgram->fIncludesFields()) {
        const int iFrom = *piPos;
        const int iParts =
            GenRegionGroupFields(pRegion, pFld, piPos, pCollected, fWrite, fScreenNames, fProgramNames, 1);
        if (fWrite) {
            Whole(iFrom, iParts);
            iLength = iParts;
        }
    } else {
        iLength = GenRegionPlainField(pRegion, pFld, piPos, pCollected, fWrite, fScreenNames, fProgramNames, fFirst);
    }
    GenRegionFieldAttributes(pRegion, pFld, piPos, pCollected, fWrite, fScreenNames, fProgramNames);
    return iLength;
}

int JnRPGGeneratorBase::GenRegionPlainField(JnDDSRegion* pRegion, JnGenRPGFld* pFld, int* piPos,
                                            JnContainer<JnGenRPGFld>* pCollected, int fWrite, int fScreenNames,
                                            int fProgramNames, int fFirst)
{
    RY_ASSERT(pRegion && pFld && piPos, return 0);
    if (!fWrite) return 0;
    JnRPGDDSFld* pScreen = pkScreenOf(pFld);
    JnGenRPGFld* pProgram = pkProgramOf(pFld);
    RY_ASSERT(pProgram, return 0);
    if (fScreenNames && !pFld->fCheckObject()) {
        CountError();
        return 0;
    }
    const int cType = pProgram->eGetFieldAS400Type(1);
    const int fGraphic = cType == AS_UNICODE;
    const int fText = cType == AS_CHARACTER || (m_rDialect.fUnicode && fGraphic);
    const int b = pProgram->iGetByteLength(1);
    int d = b;
    if (fText && pScreen)
        if (JnGenPnlElem* pData = pScreen->pGetDataGenPnlElem(); pData && pData->iGetWidth() > 0)
            d = pData->iGetWidth();
    const int fProgramForm = !fScreenNames && fProgramNames;
    const int iLength = fProgramForm ? d : b;
    // The field named in this structure: its screen copy, the program field or the hidden
    // companion; a part not shown on its own has neither copy and takes a filler there.
    JnGenRPGFld* pNamed = fScreenNames   ? static_cast<JnGenRPGFld*>(pScreen)
                          : fProgramForm ? pProgram
                                         : (pScreen ? pScreen->pkGetHFld() : nullptr);
    JnRPGFldImpl* pImpl = pNamed ? pNamed->pkGetImpl() : nullptr;
    if (pImpl && !m_rDialect.fStandAloneFields) pImpl->GenWorkDefinitions(pCollected, 0, 3, 0);
    char szName[256] = "";
    const int p = *piPos;
    const std::string strComment = Quoted(RealName(pProgram));
    const int iDecimals = pProgram->iGetDecimalsLength();
    if (pNamed)
        pNamed->pszGetNameForm(szName, 0);
    else
        pszMakeRPGName(szName, kNameFiller, iNextFillerNo(), 0);
    // The type and length written: RPG IV gives a UCS-2 field under the screen and hidden
    // names the host text of its characters, and twice its length in bytes under the program's.
    int cWritten = cType;
    int iWritten = iLength;
    if (m_rDialect.fUnicode && fGraphic) {
        if (fProgramForm) {
            iWritten = 2 * iLength;
        } else {
            cWritten = AS_CHARACTER;
            iWritten = iGraphicAsTextLength(iLength);
        }
    }
    if (m_rDialect.fStandAloneFields && !fFirst && d == b) {
        int iDefLen = iWritten;
        if (cType == AS_PACKED || cType == AS_BINARY)
            iDefLen = pProgram->iGetLength();
        else if (cType == AS_HEX && b > 4)
            iDefLen = b - 4;
        else if (fGraphic && fProgramForm)
            iDefLen = iLength;
        GenDefSpec(strComment.c_str(), szName, 0, 1, cWritten, iDefLen, iDecimals < 0 ? 0 : iDecimals, "");
    } else {
        GenInitSubfieldSpec(strComment.c_str(), szName, cWritten, p, p + iWritten - 1, iDecimals, "");
    }
    const int iWide = m_rDialect.fUnicode && fGraphic ? 2 : 1;
    if (fScreenNames && fText && b < d) {
        char szFiller[256] = "";
        pszMakeRPGName(szFiller, kNameFiller, iNextFillerNo(), 0);
        GenInitSubfieldSpec("An initialized filler field", szFiller, m_rDialect.fUnicode ? cType : AS_CHARACTER,
                            p + iWide * b, p + iWide * d - 1, -1, "");
    } else if (fProgramForm && d < b) {
        JnRPGDDSFld* pU = pScreen ? pScreen->pkGetUFld() : nullptr;
        RY_ASSERT(pU, return 0);
        char szU[256] = "";
        pU->pszGetName(szU, 0);
        GenInitSubfieldSpec("", szU, cType, p, p + iWide * b - 1, iDecimals, "");
    }
    if (pImpl && m_rDialect.fStandAloneFields) pImpl->GenWorkDefinitions(pCollected, 0, 3, 0);
    // Each structure advances alike: a UCS-2 field by the host text of its characters, the
    // longest of its three forms.
    int iAdvance = fText ? std::max(b, d) : iLength;
    if (m_rDialect.fUnicode && fGraphic) iAdvance = iGraphicAsTextLength(std::max(b, d));
    *piPos += iAdvance;
    return iAdvance;
}

int JnRPGGeneratorBase::GenRegionGroupFields(JnDDSRegion* pRegion, JnGenRPGFld* pFld, int* piPos,
                                             JnContainer<JnGenRPGFld>* pCollected, int fWrite, int fScreenNames,
                                             int fProgramNames, int fFirst)
{
    RY_ASSERT(pRegion && pFld && piPos, return 0);
    JnGenRPGFld* pProgram = pkProgramOf(pFld);
    JnDDSRecFmt* pFormat = pkLaidOutFormat(pRegion);
    RY_ASSERT(pProgram && pFormat, return 0);
    int iTotal = 0;
    for (JnGenRPGFld* pPart : *pProgram->plstIncluded()) {
        RY_ASSERT(pPart, return 0);
        iTotal += GenRegionField(pRegion, pkInFormat(pPart, pFormat), piPos, pCollected, fWrite, fScreenNames,
                                 fProgramNames, fFirst);
    }
    return iTotal;
}

int JnRPGGeneratorBase::GenRegionArrayElements(JnDDSRegion* pRegion, JnGenRPGFld* pFld, int* piPos,
                                               JnContainer<JnGenRPGFld>* pCollected, int fWrite, int fScreenNames,
                                               int fProgramNames, int fFirst)
{
    RY_ASSERT(pRegion && pFld && piPos, return 0);
    JnGenRPGFld* pProgram = pkProgramOf(pFld);
    JnDDSRecFmt* pFormat = pkLaidOutFormat(pRegion);
    RY_ASSERT(pProgram && pFormat, return 0);
    int iTotal = 0;
    for (int i = 1; i <= pProgram->iGetOccurs(); ++i) {
        JnGenRPGFld* pElement = pProgram->pkGetElementFld(i);
        // An array without element fields answers itself: its own subfield covers it.
        if (!pElement || pElement == pProgram) break;
        iTotal += GenRegionField(pRegion, pkInFormat(pElement, pFormat), piPos, pCollected, fWrite, fScreenNames,
                                 fProgramNames, fFirst);
    }
    return iTotal;
}

void JnRPGGeneratorBase::GenRegionFieldAttributes(JnDDSRegion* pRegion, JnGenRPGFld* pFld, int* piPos,
                                                  JnContainer<JnGenRPGFld>*, int fWrite, int fScreenNames,
                                                  int fProgramNames)
{
    RY_ASSERT(pRegion && pFld && piPos, return);
    if (fWrite) return;
    JnRPGDDSFld* pScreen = pkScreenOf(pFld);
    JnGenRPGFld* pProgram = pkProgramOf(pFld);
    const std::string strField = Quoted(RealName(pProgram));
    char szName[256] = "";
    char szText[256] = "";
    if (pProgram && (fScreenNames || fProgramNames))
        if (JnGenPnlElem* pElem = pkAttrElem(pScreen)) {
            if (fScreenNames)
                pScreen->pszGetScreenName(szName, 0);
            else
                pScreen->pszGetScreenGName(szName, 0);
            GenRegionAttrByte(("DspAtr for " + strField).c_str(), szName, *piPos,
                              iGetDisplayAttrByte(pElem, szText, pScreen));
        }
    ++*piPos;
    if (!pScreen) return;
    for (JnDDSText* pText : *pScreen->plstTexts()) {
        if (pRegion->fIsSubfile() && pText->iGetKind() == kTextHeading) continue;
        if (fScreenNames || fProgramNames) {
            char szKind[256] = "";
            if (fScreenNames)
                pText->pszGetRawName(szName, 0);
            else
                pText->pszGetName(szName, 0);
            const std::string strComment =
                std::string("DspAtr for ") + pText->pszGetKindName(szKind) + " of " + strField;
            GenRegionAttrByte(strComment.c_str(), szName, *piPos,
                              iGetDisplayAttrByte(pText->pkGetElem(), szText, nullptr));
        }
        ++*piPos;
    }
}

void JnRPGGeneratorBase::GenRegionGridAttributes(JnDDSRegion* pRegion, int fRawNames)
{
    RY_ASSERT(pRegion, return);
    JnDDSRecFmt* pFormat = pkLaidOutFormat(pRegion);
    RY_ASSERT(pFormat, return);
    int p = 1;
    char szName[256] = "";
    char szText[256] = "";
    for (JnRPGDDSFld* pField : pFormat->rkGetFields()) {
        const std::string strComment = "DspAtr for Column Heading of " + Quoted(RealName(pField->pkGetBase()));
        for (JnDDSText* pText : *pField->plstTexts()) {
            if (pText->iGetKind() != kTextHeading) continue;
            if (fRawNames)
                pText->pszGetRawName(szName, 0);
            else
                pText->pszGetName(szName, 0);
            GenRegionAttrByte(strComment.c_str(), szName, p++,
                              iGetDisplayAttrByte(pText->pkGetElem(), szText, nullptr));
        }
    }
}
