// The report printing code of a Windows C++ function: the start of the RTF document with its
// page, the cover page of server printing, and one print block per region, each frame of a
// text, field or picture placed in the region with its font, text and alignment.
#include "program/gen/cppgen/wcppgen/jnwincppgenerator.h"

#include "program/gen/cppgen/jngencpp.h"
#include "program/gen/base/jngenpnl.h"

#include "actiondiagram/block/jnadblock.h"
#include "actiondiagram/oper/jnadoper.h"
#include "actiondiagram/oper/jnadparam.h"
#include "actiondiagram/variable/ryvarstore.h"
#include "panel/data/jnpanel.h"
#include "panel/data/jnpnlelemgen.h"
#include "panel/main/jnpnlfiltr.h"
#include "panel/prop/jnstorevalue.h"
#include "panel/prop/jnsvalues.h"
#include "platform/rysysutil/rygdiutils.h"
#include "platform/ryutil/jncontainer.h"
#include "platform/ryutil/ryassert.h"
#include "platform/ryutil/rygenfmt.h"
#include "platform/ryutil/ryresource.h"
#include "repository/genobj/jngenfld.h"
#include "repository/object/jnobj.h"
#include "resources/ids/pnlclass.h"
#include "resources/ids/rcgen.h"
#include "tables/rypnpids.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {
const char* const kSource = "Src\\Gen\\Wcppgen\\Prin_gen";

constexpr PElemType kTypeRegion = 3;
constexpr PElemType kTypePicture = 101;
constexpr int kClassData = 3;
constexpr int kClassField = 6;

// The property read as a number (a number kept as text too); the default when unset.
LONG Num(JnPnlElem* pElem, int iPropId, LONG lDefault = 0) { return lReadElemNumber(pElem, iPropId, lDefault); }

bool Has(JnPnlElem* pElem, int iPropId) { return pElem && pElem->ReadValue(iPropId) != nullptr; }

JnPnlPoint Pair(JnPnlElem* pElem, int iPropId)
{
    std::unique_ptr<JnStoreValue> p = pElem ? pElem->ReadValue(iPropId) : nullptr;
    auto* pPair = dynamic_cast<JnSvPoint*>(p.get());
    return pPair ? JnPnlPoint{pPair->GetPair().a, pPair->GetPair().b} : JnPnlPoint{};
}

LOGFONT Font(JnPnlElem* pElem)
{
    LOGFONT lf;
    std::unique_ptr<JnStoreValue> p = pElem ? pElem->ReadValue(kPropFont) : nullptr;
    if (auto* pFont = dynamic_cast<JnSvFont*>(p.get())) lf = pFont->GetFont();
    return lf;
}

std::string FaceName(const LOGFONT& lf) { return std::string(lf.lfFaceName, strnlen(lf.lfFaceName, LF_FACESIZE)); }

// A text as a C string literal's contents.
std::string CText(const std::string& str)
{
    RyString s(str.c_str());
    return pszCFmt(s);
}

// A font flag: the element's own property when it has one, else the font's.
bool FontFlag(JnPnlElem* pElem, int iPropId, bool fFont)
{
    return Has(pElem, iPropId) ? Num(pElem, iPropId) != 0 : fFont;
}
} // namespace

void GetLeafElements(std::vector<JnPnlElem*>& out, JnPnlElem* pElem)
{
    if (!pElem) return;
    if (pElem->rkGetChildren().begin() == pElem->rkGetChildren().end()) {
        out.push_back(pElem);
        return;
    }
    JnPanel* pPanel = pElem->pkGetPanel() ? pElem->pkGetPanel() : dynamic_cast<JnPanel*>(pElem);
    JnPnlFilter* pFilter = pPanel ? pPanel->pkGetCurrentFilter() : nullptr;
    for (JnPnlElem* pChild : pElem->rkGetChildren())
        if (!pFilter || pFilter->fIsValid(pChild)) GetLeafElements(out, pChild);
}

int JnWinCPPGenerator::fIsRegionVariable(RyVariable* pVar)
{
    JnGenPnlElem* pRegion = pVar ? pkRegionOfVariable(pVar) : nullptr;
    return pRegion && pRegion->eGetType() == kTypeRegion;
}

void JnWinCPPGenerator::AddPositionToRegion(JnPnlElem* pElem, int position[2])
{
    for (JnPnlElem* p = pElem; p; p = p->pkGetParent()) {
        const JnPnlPoint pt = Pair(p, kPropPosition);
        position[0] += pt.x;
        position[1] += pt.y;
        JnPnlElem* pParent = p->pkGetParent();
        if (!pParent || pParent->eGetType() == kTypeRegion) break;
    }
}

void JnWinCPPGenerator::GenReportStart(int iCol)
{
    WriteAt(iCol, "#ifdef RY_NEW_REPORT\n");
    GenRTFReportStart(iCol + 4);
    WriteAt(iCol, "#endif\n");
    GenServerCoverPage(iCol);
}

void JnWinCPPGenerator::GenRTFReportStart(int iCol)
{
    JnGenPnl* pGenPnl = pkGetGenPnl();
    RY_ASSERT(pGenPnl && pGenPnl->pkGetLayout() && pGenPnl->pkGetRootView(), return);
    JnPanel* pLayout = pGenPnl->pkGetLayout();
    pLayout->fSetPropertyValue(kPropUnits, LONG{0});
    WriteAt(iCol, "// Create an RTF report file and a page to populate\n");
    WriteAt(iCol, "v -> RTFFile.Create();\n");
    RyString strTemplate;
    if (Has(pLayout, kPropTemplateFile) && pGenPnl->pkGetRootView()->pszGetFileName(strTemplate, kPropTemplateFile) &&
        !strTemplate.IsEmpty())
        PrintfAt(iCol, "v -> RTFFile.SetTemplateFile(\"%s\");\n", pszCFmt(strTemplate));
    WriteAt(iCol, "v -> RTFPage.SetParentFile(&v -> RTFFile);\n");
    const JnPnlPoint size = Pair(pLayout, kPropSize);
    PrintfAt(iCol, "v -> RTFPage.SetSize(CSize(%d,%d));\n", static_cast<int>(size.x), static_cast<int>(size.y));
    if (Num(pLayout, kPropOrientation) == 1) WriteAt(iCol, "v -> RTFPage.SetLandscape();\n");
    PrintfAt(iCol, "v -> RTFPage.SetMargins(%ld, %ld, %ld, %ld);\n", static_cast<long>(Num(pLayout, kPropLeftMargin)),
             static_cast<long>(Num(pLayout, kPropTopMargin)), static_cast<long>(Num(pLayout, kPropRightMargin)),
             static_cast<long>(Num(pLayout, kPropBottomMargin)));
    PrintfAt(iCol, "v -> RTFPage.SetOverflow(%ld);\n", static_cast<long>(Num(pLayout, kPropOverflow)));
    WriteAt(iCol, "v -> RTFPage.OutputPageInfo();\n\n");
}

void JnWinCPPGenerator::GenServerCoverPage(int iCol)
{
    JnGenPnl* pGenPnl = pkGetGenPnl();
    RY_ASSERT(pGenPnl && pGenPnl->pkGetLayout(), return);
    JnPanel* pLayout = pGenPnl->pkGetLayout();
    const JnPnlPoint page = Pair(pLayout, kPropSize);
    const int w = static_cast<int>(page.x);
    const int h = static_cast<int>(page.y);
    const int y = h / 4 + 3000;
    const std::string strFace = CText(FaceName(Font(pLayout)));
    const char* pszFace = strFace.c_str();
    const int a = iCol;
    const int b = a + 4;
    const int c = a + 8;
    const int d = a + 12;
    auto elementBreak = [&] {
        WriteAt(d, "Region<<Element;\n");
        WriteAt(c, "}\n");
        WriteAt(c, "{\n");
        WriteAt(d, "RyRTFXYFrame Element(&v -> RTFFile);\n");
    };
    auto labelBlock = [&](int iY) {
        PrintfAt(d, "Element.SetPosition(CPoint(%d,%d), %d);\n", w / 3, iY, 0);
        PrintfAt(d, "Element.SetSize(CSize(%d,%d));\n", w / 4, 300);
        PrintfAt(d, "Element.SetCharProp(RyRTFElem::FontName, \"%s\");", pszFace);
        WriteAt(d, "Element.SetNumProp(RyRTFElem::FontSize, 16);\n");
    };
    auto valueBlock = [&](int iY, const char* pszText) {
        WriteAt(d, "RyRTFXYFrame Element(&v -> RTFFile);\n");
        WriteAt(d, "Element.Create();\n");
        PrintfAt(d, "Element.SetPosition(CPoint(%d,%d), %d);\n", w / 3 + 1500, iY, 0);
        PrintfAt(d, "Element.SetSize(CSize(%d,%d));\n", w / 3, 300);
        WriteAt(d, "Element.SetCharProp(RyRTFElem::FontName, \"Arial\");");
        WriteAt(d, "Element.SetNumProp(RyRTFElem::FontSize, 16);\n");
        WriteAt(d, pszText);
        WriteAt(d, "Element.SetAlignment(RyRTFXYFrame::Left, 1500);");
    };
    auto labelText = [&](int iText) {
        PrintfAt(d, "Element.AddText(\"%s:\");\n", CText(RyResText(iText)).c_str());
        WriteAt(d, "Element.SetAlignment(RyRTFXYFrame::Left, 1500);");
        WriteAt(d, "Region<<Element;\n");
        WriteAt(c, "}\n");
        WriteAt(c, "{\n");
    };

    WriteAt(a, "\n");
    WriteAt(a, "// Create a Cover Page for NT Server Printing\n");
    WriteAt(a, "#ifdef RY_WIN_SERVER\n");
    WriteAt(b, "v -> RTFPage.NewPage();\n");
    WriteAt(b, "RY_START_PRINT_REGION\n");
    WriteAt(b, "{\n");
    WriteAt(c, "RyRTFRegion Region;\n");
    WriteAt(c, "Region.SetHeight(1000);\n");
    WriteAt(c, "{\n");
    // The title and the subtitle.
    WriteAt(d, "RyRTFXYFrame Element(&v -> RTFFile);\n");
    WriteAt(d, "Element.Create();\n");
    PrintfAt(d, "Element.SetPosition(CPoint(%d,%d), %d);\n", 0, h / 4, 0);
    PrintfAt(d, "Element.SetSize(CSize(%d,%d));\n", w, 300);
    PrintfAt(d, "Element.SetCharProp(RyRTFElem::FontName, \"%s\");", pszFace);
    WriteAt(d, "Element.SetNumProp(RyRTFElem::FontSize, 20);\n");
    PrintfAt(d, "Element.AddText(\"%s\");\n", CText(RyResText(kTxtRptCoverPage)).c_str());
    PrintfAt(d, "Element.SetAlignment(RyRTFXYFrame::Center, %d);", w);
    elementBreak();
    WriteAt(d, "Element.Create();\n");
    PrintfAt(d, "Element.SetPosition(CPoint(%d,%d), %d);\n", 0, h / 4 + 1500, 0);
    PrintfAt(d, "Element.SetSize(CSize(%d,%d));\n", w, 500);
    PrintfAt(d, "Element.SetCharProp(RyRTFElem::FontName, \"%s\");", pszFace);
    WriteAt(d, "Element.SetNumProp(RyRTFElem::FontSize, 28);\n");
    PrintfAt(d, "Element.AddText(\"%s\");\n", CText(RyResText(kTxtRptServerPrinting)).c_str());
    PrintfAt(d, "Element.SetAlignment(RyRTFXYFrame::Center, %d);", w);
    elementBreak();
    // The server. The buffer sizes are counts of characters, as the calls take them.
    WriteAt(d, "Element.Create();\n");
    labelBlock(y);
    labelText(kTxtRptServer);
    WriteAt(d, "TCHAR pszSystemName[MAX_COMPUTERNAME_LENGTH + 1];\n");
    WriteAt(d, "DWORD dwSystemSize = sizeof(pszSystemName) / sizeof(TCHAR);\n");
    WriteAt(d, "::GetComputerName(pszSystemName, &dwSystemSize);\n");
    WriteAt(d, "CString strSystemInfo;\n");
    WriteAt(d, "strSystemInfo.Format(\"%s\", pszSystemName);\n");
    WriteAt(d, "strSystemInfo.MakeUpper();\n");
    valueBlock(y, "Element.AddText(strSystemInfo);\n");
    elementBreak();
    // The user: a user name holds up to 256 characters.
    WriteAt(d, "Element.Create();\n");
    labelBlock(y + 500);
    labelText(kTxtRptUser);
    WriteAt(d, "TCHAR pszUserName[256 + 1];\n");
    WriteAt(d, "DWORD dwUserSize = sizeof(pszUserName) / sizeof(TCHAR);\n");
    WriteAt(d, "::GetUserName(pszUserName, &dwUserSize);\n");
    WriteAt(d, "CString strUserInfo;\n");
    WriteAt(d, "strUserInfo.Format(\"%s\", pszUserName);\n");
    WriteAt(d, "strUserInfo.MakeUpper();\n");
    valueBlock(y + 500, "Element.AddText(strUserInfo);\n");
    elementBreak();
    // The date and time.
    WriteAt(d, "Element.Create();\n");
    labelBlock(y + 1000);
    labelText(kTxtRptTime);
    WriteAt(d, "CString strDateTime;\n");
    WriteAt(d, "TCHAR tmBuf[128];\n");
    WriteAt(d, "GetDateFormat(LOCALE_SYSTEM_DEFAULT, LOCALE_NOUSEROVERRIDE, NULL, NULL, tmBuf, 128);\n");
    WriteAt(d, "strDateTime = tmBuf;\n");
    WriteAt(d, "strDateTime += \", \";\n");
    WriteAt(d, "GetTimeFormat(LOCALE_SYSTEM_DEFAULT, LOCALE_NOUSEROVERRIDE, NULL, NULL, tmBuf, 128);\n");
    WriteAt(d, "strDateTime += tmBuf;\n");
    valueBlock(y + 1000, "Element.AddText(strDateTime);\n");
    WriteAt(d, "Region<<Element;\n");
    WriteAt(c, "}\n");
    WriteAt(c, "v -> RTFPage<<Region;\n");
    WriteAt(b, "}\n");
    WriteAt(b, "RY_END_PRINT_REGION;\n");
    WriteAt(a, "#endif\n");
}

void JnWinCPPGenerator::GenPrintRegions(int iCol, JnADBlock* pStatement)
{
    RY_ASSERT(pStatement, return);
    JnADOperation* pOperation = pStatement->pkGetOperation(0, 1);
    RY_ASSERT(pOperation, return);
    for (JnADParameter* p : pOperation->rkGetParameters()) {
        RyVariable* pVar = p->fHasVariable() ? p->pkGetVar() : nullptr;
        JnGenPnlElem* pRegion = pVar ? pkRegionOfVariable(pVar) : nullptr;
        if (pRegion) GenPrintRegion(iCol, pRegion->pGetElement(), pVar);
    }
}

void JnWinCPPGenerator::GenPrintRegion(int iCol, JnPnlElem* pRegion, RyVariable* pVar)
{
    if (fGenUsageTriples() && pRegion) {
        std::vector<JnPnlElem*> leaves;
        GetLeafElements(leaves, pRegion);
        for (JnPnlElem* pLeaf : leaves) {
            JnGenPnlElem* pView = pkGetGenPnlElem(pLeaf);
            JnPnlElem* pParent = pLeaf->pkGetParent();
            JnObj* pParentField = nullptr;
            if (pParent) {
                std::unique_ptr<JnStoreValue> p = pParent->ReadValue(kPropObject);
                if (auto* pObj = dynamic_cast<JnSvJnObj*>(p.get())) pParentField = pObj->pobjGetObj();
            }
            if (pView) NoteUsedLabels(pView, pParent, pParentField);
        }
    }
    WriteAt(iCol, "#ifdef RY_NEW_REPORT\n");
    GenRTFPrintRegion(iCol + 4, pRegion, pVar);
    WriteAt(iCol, "#endif\n");
}

void JnWinCPPGenerator::GenRegionsOfBand(int iCol, const char* pszSkip, LONG lBand)
{
    WriteAt(iCol, "#ifdef RY_NEW_REPORT\n");
    WriteAt(iCol + 4, pszSkip);
    WriteAt(iCol, "#endif\n");
    std::vector<std::pair<JnPnlElem*, RyVariable*>> regions;
    for (RyVariable* pVar : rkGetValidVariables()) {
        JnGenPnlElem* pRegion = pkRegionOfVariable(pVar);
        if (!pRegion || pRegion->eGetType() != kTypeRegion) continue;
        JnPnlElem* pElem = pRegion->pGetElement();
        if (Has(pElem, kPropBand) && Num(pElem, kPropBand, -1) == lBand) regions.emplace_back(pElem, pVar);
    }
    std::stable_sort(regions.begin(), regions.end(),
                     [](const auto& x, const auto& y) { return SortPnlElems(x.first, y.first) < 0; });
    for (const auto& [pElem, pVar] : regions) GenPrintRegion(iCol, pElem, pVar);
}

void JnWinCPPGenerator::GenNewPageRegions(int iCol) { GenRegionsOfBand(iCol, "v -> RTFPage.NewPage();\n", 0); }

void JnWinCPPGenerator::GenOverflowRegions(int iCol) { GenRegionsOfBand(iCol, "v -> RTFPage.SkipToOverFlow();\n", 1); }

void JnWinCPPGenerator::GenRTFPrintRegion(int iCol, JnPnlElem* pRegion, RyVariable* pVar)
{
    RY_ASSERT(pRegion && pVar, return);
    JnGenPnl* pGenPnl = pkGetGenPnl();
    RY_ASSERT(pGenPnl && pGenPnl->pkGetLayout(), return);
    JnGenPnlElem* pRegionView = pkGetGenPnlElem(pRegion);
    RY_ASSERT(pRegionView, return);
    const LONG lHeight = Num(pRegion, kPropBandHeight);
    if (!pRegionView->fIsVisible() || lHeight <= 0) return;
    JnPanel* pLayout = pGenPnl->pkGetLayout();
    pLayout->fSetPropertyValue(kPropUnits, LONG{0});
    int a = iCol;
    WriteAt(a, "RY_START_PRINT_REGION\n");
    WriteAt(a, "{\n");
    WriteAt(a + 4, "{\n");
    a += 8;
    WriteAt(a, "RyRTFRegion Region;\n");
    PrintfAt(a, "Region.SetHeight(%ld);\n", static_cast<long>(lHeight));

    JnPnlFilter* pOldFilter = pLayout->pkGetCurrentFilter();
    pLayout->fSetCurrentFilter(2);
    std::vector<JnPnlElem*> leaves;
    GetLeafElements(leaves, pRegion);
    pLayout->SetCurrentFilter(pOldFilter);
    for (JnPnlElem* pLeaf : leaves) {
        if (pLeaf == pRegion) continue;
        JnGenPnlElem* pView = pkGetGenPnlElem(pLeaf);
        if (!pView || !pView->fIsVisible()) continue;
        int e = a;
        // The new-page test of the frame's element or of the nearest enclosing one that has it
        // (a field's, for the frames of its edit and labels).
        const bool fNewPage = pView->fTestFirstProp(kPropNewPage, 1) != 0;
        if (fNewPage) {
            WriteAt(e, "if( v -> RTFPage.IfNewPage())\n");
            WriteAt(e, "{\n");
            e += 4;
        }
        WriteAt(e, "{\n");
        int h = e + 4;
        WriteAt(h, "RyRTFXYFrame Element(&v -> RTFFile);\n");
        WriteAt(h, "Element.Create();\n");

        int position[2] = {0, 0};
        AddPositionToRegion(pLeaf, position);
        JnPnlElem* pBand = pLeaf->pkGetParentOfType(kTypeRegion);
        if (!pBand) pBand = pRegion;
        LONG lAbsolute = 0;
        if (Num(pBand, kPropFrame) != 0) {
            lAbsolute = Num(pBand, kPropFrame);
            position[1] += static_cast<int>(Num(pBand, kPropFrameOffset));
        }
        PrintfAt(h, "Element.SetPosition(CPoint(%d,%d), %d);\n", position[0], position[1], static_cast<int>(lAbsolute));

        const JnPnlPoint size = Pair(pLeaf, kPropSize);
        if (pLeaf->eGetType() != kTypePicture || Has(pLeaf, kPropPictureSize))
            PrintfAt(h, "Element.SetSize(CSize(%d,%d));\n", static_cast<int>(size.x), static_cast<int>(size.y));
        else
            WriteAt(h, "Element.SetSize(CSize(0,0));\n");

        JnPnlElem* pFieldElem = pLeaf->pkGetParentOfClass(kClassField);
        if (pLeaf->eGetType() == kTypePicture) {
            RyString strFile;
            pView->pszGetString(strFile, kPropPictureFile);
            std::string str = strFile.c_str();
            if (const size_t i = str.find_last_of("\\/"); i != std::string::npos) str.erase(0, i + 1);
            if (!str.empty())
                PrintfAt(h, "Element.SetPicture(\"%s\");", CText(str).c_str());
            else
                WriteAt(h, "Element.AddText(\"NO PICTURE NAME SPECIFIED\");");
        } else {
            const LOGFONT lf = Font(pLeaf);
            PrintfAt(h, "Element.SetCharProp(RyRTFElem::FontName, \"%s-%d\");", CText(FaceName(lf)).c_str(),
                     static_cast<int>(lf.lfCharSet));
            PrintfAt(h, "Element.SetNumProp(RyRTFElem::FontSize, %d);\n",
                     std::abs(RyWindowGDIUtils::GetPointSizeFromLogUnits(lf.lfHeight)));
            if (FontFlag(pLeaf, kPropItalic, lf.lfItalic != 0))
                WriteAt(h, "Element.SetNumProp(RyRTFElem::FontItalic);\n");
            if (FontFlag(pLeaf, kPropBold, lf.lfWeight == 700))
                WriteAt(h, "Element.SetNumProp(RyRTFElem::FontBold);\n");
            if (FontFlag(pLeaf, kPropUnderline, lf.lfUnderline != 0))
                WriteAt(h, "Element.SetNumProp(RyRTFElem::FontUnderline);\n");
            if (FontFlag(pLeaf, kPropStrikeOut, lf.lfStrikeOut != 0))
                WriteAt(h, "Element.SetNumProp(RyRTFElem::FontStrike);\n");

            JnGenPnlElem* pFieldView = pFieldElem ? pkGetGenPnlElem(pFieldElem) : nullptr;
            JnObj* pField = pFieldView ? pFieldView->pobjGetField() : nullptr;
            if (pLeaf->fIsClass(kClassData) && pField) {
                JnGenFld fld(pField, nullptr, 0, 0);
                RyString strType;
                RyString strMask;
                pView->pszGetWidgetsTypeFormat(strType, &fld);
                pView->pszGetWidgetsEditMask(strMask, strType, "", &fld, 0);
                RyString strRef;
                pszGetFieldExpr(strRef, pVar, pField, nullptr, 0, 0, 0);
                PrintfAt(h, "Element.AddText((LPCSTR)%s.strGetMaskedText(\"%s\"));", strRef.c_str(), pszCFmt(strMask));
            } else {
                int fCondition = 0;
                std::unique_ptr<JnStoreValue> pStored = pLeaf->ReadValue(kPropValue);
                auto* pObj = dynamic_cast<JnSvJnObj*>(pStored.get());
                if (JnObj* pValue = pObj ? pObj->pobjGetObj() : nullptr) {
                    JnObj* pValueField = pField ? pField : pValue->pobjGetScope();
                    RY_ASSERT(pValueField, return);
                    RyString strRef;
                    pszGetFieldExpr(strRef, pVar, pValueField, nullptr, 0, 0, 0);
                    RyString strValue;
                    pszGetValueExpr(pValue, strValue, 0);
                    PrintfAt(h, "if( %s == %s /* %s */)\n", strRef.c_str(), strValue.c_str(), RyResText(kTxtRcStored));
                    fCondition = 1;
                }
                RyString strText;
                pView->pszGetRCFmtString(strText, kPropText);
                const int iId = iAddResourceString(strText.c_str());
                PrintfAt(
                    h + (fCondition ? 4 : 0),
                    "Element.AddText( STR_TO_LPCSTR( RyString( pszGetFunctionResourceString( %d, p_fnc_data ) ) ) );",
                    iId);
            }
            const LONG lAlign = Num(pLeaf, pLeaf->fIsClass(kClassData) ? 88 : 87);
            const char* pszAlign = lAlign == 1 ? "Center" : lAlign == 2 ? "Right" : lAlign == 3 ? "Decimal" : "Left";
            const int iWidth = pFieldElem ? std::max(0, static_cast<int>(Pair(pFieldElem, kPropSize).x)) : 0;
            PrintfAt(h, "Element.SetAlignment(RyRTFXYFrame::%s, %d);", pszAlign, iWidth);
        }
        WriteAt(h, "Region<<Element;\n");
        WriteAt(h - 4, "}\n");
        if (fNewPage) WriteAt(h - 8, "}\n");
    }
    WriteAt(a, "if( !v -> RTFPage.RegionFit(Region) )\n");
    WriteAt(a, "break;\n");
    WriteAt(a, "v -> RTFPage<<Region;\n");
    WriteAt(a - 4, "}\n");
    PrintfAt(a - 4, "v -> region_pages.%s = v -> RTFPage.m_nPageNumber;\n", pszGetVarName(pVar));
    WriteAt(a - 8, "}\n");
    WriteAt(a - 8, "RY_END_PRINT_REGION;\n");
}
