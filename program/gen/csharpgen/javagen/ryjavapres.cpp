// The Java panel resource file "<file>.panelresource": the window's header with its mapped
// values, the list of its elements, and for every element and control state in which it has
// values of its own a block of property lines, the open "Properties" line naming them. Texts
// are written in the properties form, so that java.util.Properties reads them back.
#include "program/gen/csharpgen/javagen/ryjavagenerator.h"

#include "program/gen/csharpgen/rycsharpelemprop.h"

#include "program/gen/csharpgen/javagen/rygenjavaobj.h"
#include "program/gen/csharpgen/javagen/rygenjavapnlelem.h"

#include "program/gen/base/jngenpnl.h"
#include "program/gen/csharpgen/rygencsharpobj.h"
#include "program/gen/csharpgen/rycsharpinstate.h"

#include "panel/data/jnpanel.h"
#include "panel/main/jnpnlutils.h"
#include "platform/ryutil/jncontainer.h"
#include "platform/ryutil/ryassert.h"
#include "platform/ryutil/rygenfmt.h"
#include "platform/ryutil/rylocale.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/object/jnobj.h"
#include "repository/utils/jnapplication.h"
#include "resources/ids/csharpxaml.h"
#include "resources/ids/javagen.h"
#include "tables/rypnpids.h"
#include "winbase/error/errreport.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <string>
#include <vector>

namespace {
const char* const kSource = "SRC\\GEN\\JAVAGEN\\Javares";

constexpr PElemType kTypeRoot = 2;
constexpr PElemType kTypeRegion = 3;
constexpr PElemType kTypeMenu = 24;
constexpr PElemType kTypeMenuItem = 25;
constexpr PElemType kTypeToolbarButton = 34;
constexpr PElemType kTypeFieldValue = 38;
constexpr PElemType kTypeGridField = 47;
constexpr PElemType kTypeColumnHeading = 48;

bool fSingleByte() { return !(pk_APP && pk_APP->pkLocale && pk_APP->pkLocale->m_fIsDBCS()); }

// A colour's display text with every character but the digits blanked.
std::string ColourValue(JnGenPnlElem* pView, int iPropId)
{
    std::string str = ViewPropText(pView, iPropId);
    if (fSingleByte())
        for (char& c : str)
            if (!std::isdigit(static_cast<unsigned char>(c))) c = ' ';
    return str;
}

// A font's display text with its non-printable characters and apostrophes blanked.
std::string Cleaned(std::string str)
{
    if (fSingleByte())
        for (char& c : str)
            if (!std::isprint(static_cast<unsigned char>(c)) || c == '\'') c = ' ';
    return str;
}

const char* pszWindowType(LONG l)
{
    switch (l) {
    case 1: return "MDIParent";
    case 2: return "MDIChild";
    case 3: return "Dialog";
    case 4:
    case 5: return "ModelessDialog";
    case 6: return "ChildPanel";
    case 7: return "SplitterPane";
    default: return "TopApp";
    }
}

const char* pszYesNo(bool f) { return f ? "Yes" : "No"; }
} // namespace

// ---- The file.

void RyJavaGenerator::GenPanelResourceFile()
{
    if (!fOpenGenFile(RyString(), "panelresource", "Java", m_strFileName.c_str())) return;
    m_fPropertiesFile = 1;
    if (fHasPanel() && m_pGenPnl && m_pGenPanelRoot) {
        GenPanelHeader();
        GenPanelContents();
    }
    CloseOutput();
    m_fPropertiesFile = 0;
}

void RyJavaGenerator::GenPanelHeader()
{
    JnLocalMdl* pMdl = JnAppLocalMdl();
    const int iRoot = m_pGenPanelRoot->iGetId();
    const std::string strLanguage = LanguageName();
    PrintfAt(0, "# GRP_MODEL=%s\n", pMdl && pMdl->JNModelPath() ? pMdl->JNModelPath() : "");
    Write("\n");
    PrintfAt(0, "WindowId=%d\n", iRoot);
    Write("\n");
    PrintfAt(0, "%d.%s=%s\n", iRoot, "Language", PropertiesText(strLanguage, 0).c_str());
    PrintfAt(0, "%d.%s=%s\n", iRoot, "WindowType", pszWindowType(m_pGenPanelRoot->lGetEnumProp(kPropPanelStyle)));
    PrintfAt(0, "%d.%s=%s\n", iRoot, "LookAndFeel", "com.sun.java.swing.plaf.metal.MetalLookAndFeel");
    for (JnPnlElem* pElem : m_pGenPnl->rkGetControls())
        if (JnGenPnlElem* pView = pkGetGenPnlElem(pElem)) GenMappedValues(pView);
    GenElementStateProperties(m_pGenPanelRoot->pGetElement());
}

void RyJavaGenerator::GenMappedValues(JnGenPnlElem* pView)
{
    if (pView->eGetCtrlType() == JnGenPnlElem::CT_NONE || !pView->fIsDataElement() || !pView->pobjGetField() ||
        pView->eGetCtrlType() == JnGenPnlElem::CT_EDIT || (pView->fInSubfile() && !pView->fSubFileElement()))
        return;
    std::vector<JnPnlElem*> values;
    JnContainer<JnPnlElem> below;
    pView->pGetElement()->iGetCtElementDeep(below);
    for (JnPnlElem* p : below)
        if (p->eGetType() == kTypeFieldValue) values.push_back(p);
    below.FlushElems();
    values.push_back(pView->pGetElement());
    for (JnPnlElem* pValueElem : values) {
        JnGenPnlElem* pValueView = pkGetGenPnlElem(pValueElem);
        if (!pValueView || pValueView->lGetEnumProp(kPropPresent) != 1) continue;
        JnObj* pValue = pobjOwnProp(pValueElem, kPropValue);
        if (!pValue) continue;
        RY_ASSERT_AT(pValue->pobjGetScope(), 200, return);
        // The key the init's value pairs ask for, and the text the list shows.
        PrintfAt(0, "%s=%s\n", PropertiesText(ValueKey(pView, pValue), 1).c_str(),
                 PropertiesText(ViewPropText(pValueView, kPropText), 0).c_str());
        if (m_iLblMsgReferences) {
            RyString strIdent(pValue->pszGetName());
            pszMakeIdentifier(strIdent);
            RyString strKey;
            strKey.Format("%s.%d.%s.%s", LanguageName().c_str(), pView->iGetId(), strIdent.c_str(), "LblSurrogate");
            JnObj* pLabel = pValueView->pobjGetLabelTextObject();
            PrintfAt(0, "#%s=%ld\n", pszCFmt(strKey), static_cast<long>(pLabel ? pLabel->surGetSurrogate() : 0));
        }
    }
}

void RyJavaGenerator::GenPanelContents()
{
    const std::string strLanguage = LanguageName();
    std::vector<JnPnlElem*> elems;
    for (JnPnlElem* pElem : m_pGenPnl->rkGetControls()) {
        JnGenPnlElem* pView = pkGetGenPnlElem(pElem);
        if (pView && pView->lGetEnumProp(kPropPresent) == 1 && pView->eGetCtrlType() != JnGenPnlElem::CT_NONE &&
            pView->eGetType() != kTypeGridField)
            elems.push_back(pElem);
    }
    for (JnPnlElem* pBar : {m_pGenPnl->pkGetMenuElem(), m_pGenPnl->pkGetToolbarElem(), m_pGenPnl->pkGetType32Elem()})
        if (pBar && pkGetGenPnlElem(pBar)) elems.push_back(pBar);
    Write("\n");
    std::string strLine = strLanguage + "." + std::to_string(m_pGenPanelRoot->iGetId()) + ".Contains=";
    for (JnPnlElem* p : elems) strLine += std::to_string(pkGetGenPnlElem(p)->iGetId()) + " ";
    PrintfAt(0, "%s\n", strLine.c_str());
    Write("\n");
    GenElementProperties(elems);
}

// ---- The walk.

void RyJavaGenerator::GenElementProperties(const std::vector<JnPnlElem*>& elems)
{
    const std::string strLanguage = LanguageName();
    const char* pszL = strLanguage.c_str();
    for (JnPnlElem* pElem : elems) {
        auto* pView = dynamic_cast<RyGenJavaPnlElem*>(pkGetGenPnlElem(pElem));
        if (!pView) continue;
        const PElemType eType = pElem->eGetType();
        const int iId = pView->iGetId();
        if (pElem == m_pGenPnl->pkGetMenuElem()) {
            PrintfAt(0, "%s.%d.%s=%s\n", pszL, iId, "Type", "Menubar");
            GenChildProperties(pElem);
            continue;
        }
        if (pElem == m_pGenPnl->pkGetToolbarElem()) {
            PrintfAt(0, "%s.%d.%s=%s\n", pszL, iId, "Type", "Toolbar");
            std::vector<JnPnlElem*> buttons;
            for (JnPnlElem* p : m_pGenPnl->rkGetToolbarItems())
                if (p->eGetType() == kTypeToolbarButton && pkGetGenPnlElem(p)) buttons.push_back(p);
            std::string strLine;
            if (!buttons.empty()) {
                strLine = strLanguage + "." + std::to_string(iId) + ".Contains=";
                for (JnPnlElem* p : buttons) strLine += std::to_string(pkGetGenPnlElem(p)->iGetId()) + " ";
            }
            PrintfAt(0, "%s\n", strLine.c_str());
            GenElementProperties(buttons);
            continue;
        }
        if (pElem == m_pGenPnl->pkGetType32Elem()) {
            PrintfAt(0, "%s.%d.%s=%s\n", pszL, iId, "Type", "Statusbar");
            continue;
        }
        if ((eType == kTypeMenu || eType == kTypeMenuItem) && rkStatesOf(pView).empty()) continue;
        const std::string strKind = pView->pszGetKindName();
        PrintfAt(0, "%s.%d.%s=%s\n", pszL, iId, "Type", strKind.c_str());
        if (eType == kTypeMenuItem) {
            const std::string strMenuId = pElem->ReadText(kPropMenuId);
            PrintfAt(0, "%s.%d.MenuID=%d\n", pszL, iId, strMenuId.empty() ? -1 : std::atoi(strMenuId.c_str()));
        }
        if (pView->eGetCtrlType() == JnGenPnlElem::CT_EDIT) {
            const std::string strCheck = pElem->ReadText(kPropEditMaskValidFor);
            RyGenCSharpFld* pFld =
                pView->pobjGetField() ? RyCSharpGenerator::pkGetGenFld(pView->pobjGetField()) : nullptr;
            const bool fCheck = (strCheck == "Input" || strCheck == "Both") && pFld && pFld->eGetFieldPCType() == 99;
            PrintfAt(0, "%s.%d.InputValidation=%s\n", pszL, iId, pszYesNo(fCheck));
        }
        if (pView->eGetCtrlType() == JnGenPnlElem::CT_ACTIVEX) {
            std::string strName = pElem->ReadText(kPropJavaClass);
            char szClass[260] = "";
            pView->fGetJavaClass(szClass);
            if (strName.empty()) strName = szClass;
            if (!*szClass) {
                const std::string strShown =
                    pElem->ReadText(kPropJavaClass).empty() ? "No Value!!" : pElem->ReadText(kPropJavaClass);
                fJnErrorLog(pobjGetRealObject(), nullptr, kMsgJavaBeanNotRegistered, strShown.c_str());
            }
            PrintfAt(0, "%s.%d.%s=%s\n", pszL, iId, "Name", PropertiesText(strName, 0).c_str());
        }
        if (strKind == "Menu" || strKind == "Menuitem" || strKind == "Grid") GenChildProperties(pElem);
        GenElementStateProperties(pElem);
        Write("\n");
    }
}

void RyJavaGenerator::GenChildProperties(JnPnlElem* pElem)
{
    if (!pElem) return;
    auto* pView = dynamic_cast<RyGenJavaPnlElem*>(pkGetGenPnlElem(pElem));
    const bool fBar = pElem == m_pGenPnl->pkGetMenuElem();
    JnContainer<JnPnlElem> children;
    pElem->iGetCtElement(children);
    std::vector<JnPnlElem*> list(children.begin(), children.end());
    children.FlushElems();
    const bool fSubfile = pView && pView->fIsSubfile();
    if (fSubfile) {
        JnContainer<JnPnlElem> all;
        pElem->iGetCtElementDeep(all);
        list.assign(all.begin(), all.end());
        all.FlushElems();
        std::stable_sort(list.begin(), list.end(),
                         [](JnPnlElem* a, JnPnlElem* b) { return SortJavaColumns(a, b) < 0; });
    }
    std::vector<JnPnlElem*> taken;
    for (JnPnlElem* p : list) {
        JnGenPnlElem* pChild = pkGetGenPnlElem(p);
        if (!pChild || pChild->lGetEnumProp(kPropPresent) != 1 || pChild->eGetCtrlType() == JnGenPnlElem::CT_NONE)
            continue;
        if ((p->eGetType() == kTypeMenu || p->eGetType() == kTypeMenuItem) && rkStatesOf(pChild).empty()) continue;
        taken.push_back(p);
    }
    if (taken.empty()) {
        if (!fBar && pView && std::string(pView->pszGetKindName()) == "Menu")
            GnrMessagef(this, kMsgCSharpMenuWithoutItems, pElem->ReadText(kPropText).c_str());
        return;
    }
    std::string strLine = LanguageName() + "." + std::to_string(pkGetGenPnlElem(pElem)->iGetId()) + ".Contains=";
    for (JnPnlElem* p : taken) strLine += std::to_string(pkGetGenPnlElem(p)->iGetId()) + " ";
    PrintfAt(0, "%s\n", strLine.c_str());
    Write("\n");
    GenElementProperties(taken);
}

void RyJavaGenerator::GenElementStateProperties(JnPnlElem* pElem)
{
    auto* pView = dynamic_cast<RyGenJavaPnlElem*>(pkGetGenPnlElem(pElem));
    if (!pView || std::string(pView->pszGetKindName()) == "Separator") return;
    const std::vector<const JnGenPnl::ControlState*> states = rkStatesOf(pView);
    for (const JnGenPnl::ControlState* pState : states) GenControlProperties(0, pState, pElem);
    if (pView != m_pGenPanelRoot) GenMappedValues(pView);
}

// ---- One state.

void RyJavaGenerator::GenControlProperties(int, const JnGenPnl::ControlState* pState, JnPnlElem* pElem)
{
    RY_ASSERT_AT(pState && pState->pView, 400, return);
    auto* pView = dynamic_cast<RyGenJavaPnlElem*>(pState->pView);
    if (!pView) return;
    const bool fRoot = pView == m_pGenPanelRoot || pView->eGetType() == kTypeRoot;
    if (!fRoot && pView->eGetCtrlType() == JnGenPnlElem::CT_NONE) return;
    const PElemType eType = pView->eGetType();
    const bool fColumn = eType == kTypeGridField;
    RyPanelInState state(pElem, pState->iState, fColumn);
    const std::string strLanguage = LanguageName();
    const int iRes = pState->iId;
    const int iId = pView->iGetId();
    const std::string strKind = pView->pszGetKindName();
    std::vector<std::string> lines;
    auto Add = [&](const char* pszKey, const std::string& strValue) {
        char szHead[128];
        std::snprintf(szHead, sizeof szHead, "%s.%d.%d.%s=", strLanguage.c_str(), iRes, iId, pszKey);
        lines.push_back(szHead + PropertiesText(strValue, 0) + "\n");
    };
    auto AddLabelSurrogate = [&] {
        if (!m_iLblMsgReferences) return;
        RyString strKey;
        strKey.Format("%s.%d.%d.%s", strLanguage.c_str(), iRes, iId, "LblSurrogate");
        JnObj* pLabel = pView->pobjGetLabelTextObject();
        char sz[64];
        std::snprintf(sz, sizeof sz, "=%ld\n", static_cast<long>(pLabel ? pLabel->surGetSurrogate() : 0));
        lines.push_back("#" + std::string(pszCFmt(strKey)) + sz);
    };
    auto Flag = [&](int iPropId) { return pView->lGetEnumProp(iPropId) == 1; };
    const JnPnlPoint size = pView->dimGetSize();
    const JnPnlPoint pos = pView->ptGetPosition();
    if (size.x > 0 && !fColumn) Add("Size", std::to_string(size.x) + " " + std::to_string(size.y));
    if ((pos.x != 0 || pos.y != 0) && !fColumn && strKind != "ColumnHeading")
        Add("Position", std::to_string(pos.x) + " " + std::to_string(pos.y));
    if (fRoot) {
        const std::string strType = pszWindowType(pView->lGetEnumProp(kPropPanelStyle));
        const std::string strIcon = ViewPropText(pView, kPropIconFile);
        if ((strType == "TopApp" || strType == "ChildPanel" || strType == "MDIParent" || strType == "MDIChild") &&
            !strIcon.empty()) {
            RyString strFile;
            pView->pszGetFileName(strFile, kPropIconFile);
            if (pkAddResFile(strFile.c_str(), 0)) Add("IconFile", FileTitle(strIcon));
        }
        Add("Title", ViewPropText(pView, kPropText));
        AddLabelSurrogate();
        if (strType == "SplitterPane") {
            Add("SplitOrientation", pView->lGetEnumProp(kPropSplitOrientation) == 1 ? "Horizontal" : "Vertical");
            Add("SplitPaneTab", pView->lGetEnumProp(kPropTabBetweenPanes) == 1 ? "No" : "Yes");
            Add("SplitPaneSize", std::to_string(std::max<LONG>(pView->lGetEnumProp(kPropInitialPaneSize), 0)));
        }
        if (strType != "ChildPanel") {
            Add("Resizable", pszYesNo(Flag(51)));
            if (Flag(122)) {
                Add("SavePlacement", "Yes");
            } else {
                Add("SavePlacement", "No");
                const LONG l = pView->lGetEnumProp(kPropManualPosition);
                Add("WindowPlacement", l == 1 ? "Explicit" : l == 2 ? "Centered" : "Default");
            }
            Add("BackgroundColor", ColourValue(pView, kPropPanelBackground));
        } else {
            Add("ChildBorder", fHasOwnProp(pElem, kPropChildBorder) ? "No" : "Yes");
            Add("SizeToSite", fHasOwnProp(pElem, kPropSizeToSite) ? "No" : "Yes");
            Add("TabFromParent", pView->lGetEnumProp(kPropTabFromParent) == 1 ? "No" : "Yes");
        }
    } else if (strKind == "Menu" || strKind == "Menuitem") {
        if (pView->fIsVisible()) {
            Add("Visible", "Yes");
            if (eType == kTypeMenuItem) {
                Add("Disabled", pszYesNo(Flag(114)));
                Add("Checked", pszYesNo(Flag(115)));
                RyString strFile;
                pView->pszGetFileName(strFile, kPropElementName);
                Add("BitmapFile", !ViewPropText(pView, kPropElementName).empty() && pkAddResFile(strFile.c_str(), iId)
                                      ? FileTitle(ViewPropText(pView, kPropElementName))
                                      : std::string());
            }
        } else {
            Add("Visible", "No");
        }
        Add("Text", ViewPropText(pView, kPropText));
        AddLabelSurrogate();
        GenHintLines(lines, pView, iRes);
    } else if (strKind == "Toolbarbutton") {
        RyString strFile;
        pView->pszGetFileName(strFile, kPropElementName);
        if (!ViewPropText(pView, kPropElementName).empty() && pkAddResFile(strFile.c_str(), iId))
            Add("BitmapFile", FileTitle(ViewPropText(pView, kPropElementName)));
        if (pView->fIsVisible()) {
            Add("Visible", "Yes");
            if (JnPnlElem* pItem = eType == kTypeToolbarButton ? pElem->pkGetIdProperty(kPropMenuItem) : nullptr) {
                if (JnGenPnlElem* pItemView = pkGetGenPnlElem(pItem)) {
                    Add("MenuItem", std::to_string(pItemView->iGetId()));
                    RyPanelInState itemState(pItem, pState->iState);
                    Add("Disabled", pszYesNo(pItemView->lGetEnumProp(kPropDisabled) == 1));
                }
            }
        } else {
            Add("Visible", "No");
        }
        GenHintLines(lines, pView, iRes);
    } else if (strKind == "ColumnHeading") {
        Add("Text", ViewPropText(pView, kPropText));
        AddLabelSurrogate();
        if (JnPnlElem* pColumn = pView->pGetParentOfType(kTypeGridField)) {
            RyPanelInState columnState(pColumn, pState->iState, 1);
            JnGenPnlElem* pColumnView = pkGetGenPnlElem(pColumn);
            if (pColumnView) {
                Add("Width", std::to_string(static_cast<long>(pColumnView->lGetEnumProp(kPropDisplayWidth))));
                Add("Visible", pszYesNo(pColumnView->fIsVisible()));
            }
        }
    } else if (strKind == "Bean") {
        Add("Visible", pszYesNo(pView->fIsVisible()));
        const LONG lTab = pView->lGetEnumProp(kPropTabSequence);
        Add("TabSequence", std::to_string(lTab >= 1 ? lTab : 0));
        if (!pElem->ReadText(kPropControlName).empty()) Add("ControlName", pElem->ReadText(kPropControlName));
        Add("FixLeft", pszYesNo(Flag(111)));
        Add("FixTop", pszYesNo(Flag(110)));
        Add("FixBottom", pszYesNo(Flag(113)));
        Add("FixRight", pszYesNo(Flag(112)));
    } else {
        // An ordinary control: its own lines first.
        JnContainer<RyString> own;
        pView->GenControlProperties(own, iRes);
        for (RyString* p : own) {
            // The view's values are plain words: its lines stand as they are.
            lines.push_back(p->str());
        }
        own.FlushData();
        const std::string strFont = ViewPropText(pView, kPropFont);
        if (!strFont.empty()) Add("Font", Cleaned(strFont));
        if (strKind != "Grid") {
            Add("Text", ViewPropText(pView, kPropText));
            AddLabelSurrogate();
        }
        // A control name taken from an enclosing element stands for a label only.
        const std::string strOwnName = pElem->ReadText(kPropControlName);
        std::string strName = strOwnName;
        if (strName.empty() && strKind == "Label") strName = ViewPropText(pView, kPropControlName);
        if (!strName.empty()) Add("ControlName", strName);
        Add("Visible", pszYesNo(pView->fIsVisible()));
        Add("Disabled", pszYesNo(Flag(114)));
        if (pView->lGetEnumProp(kPropRegionKind) != 2) {
            const std::string strColour = ColourValue(pView, kPropBackgroundColour);
            if (!strColour.empty() || !fColumn) Add("BackgroundColor", strColour);
        }
        const LONG lPicture = pView->lGetEnumProp(kPropPictureField);
        if (lPicture != 1 && lPicture != 2) {
            const std::string strColour = ColourValue(pView, kPropTextColour);
            Add("TextColor", !strColour.empty()                                 ? strColour
                             : pView->eGetCtrlType() == JnGenPnlElem::CT_BUTTON ? "18"
                                                                                : "8");
        }
        if (fColumn)
            if (JnPnlElem* pHeading = pView->pkGetFirstColumnHeading())
                if (JnGenPnlElem* pHeadingView = pkGetGenPnlElem(pHeading))
                    Add("ColumnHeading", std::to_string(pHeadingView->iGetId()));
        if (pView->eGetCtrlType() == JnGenPnlElem::CT_EDIT) {
            RyString strMask;
            GetEditMask(pView, strMask);
            Add("EditMask", strMask.str());
            Add("ImeMode", std::to_string(std::max<LONG>(pView->lGetEnumProp(kPropInputMethod), 0)));
        }
        if (pView->eGetCtrlType() == JnGenPnlElem::CT_BUTTON || pView->eGetCtrlType() == JnGenPnlElem::CT_STATIC) {
            RyString strFile;
            pView->pszGetFileName(strFile, kPropElementName);
            if (!ViewPropText(pView, kPropElementName).empty() && pkAddResFile(strFile.c_str(), 0))
                Add("BitmapFile", FileTitle(ViewPropText(pView, kPropElementName)));
        }
        RyString strHint;
        pView->pszGetFlyOverHint(strHint);
        if (!strHint.IsEmpty()) Add("FlyOverHint", strHint.str());
        const int iCtrl = pView->eGetCtrlType();
        if (iCtrl != JnGenPnlElem::CT_BUTTON && iCtrl != JnGenPnlElem::CT_STATIC && iCtrl != JnGenPnlElem::CT_GRID) {
            bool fReadOnly = pView->lGetEnumProp(kPropUsage) == 1 || Flag(114);
            if (!fColumn)
                if (JnPnlElem* pField = pView->pGetParentOfType(23)) {
                    RyPanelInState fieldState(pField, pState->iState);
                    JnGenPnlElem* pFieldView = pkGetGenPnlElem(pField);
                    fReadOnly = (pFieldView && pFieldView->lGetEnumProp(kPropUsage) == 1) || Flag(114);
                }
            Add("Mode", fReadOnly ? "Read Only" : "Edit");
            if (strKind == "Combo") Add("DropList", pszYesNo(Flag(164)));
        }
        if (strKind != "Site") {
            const LONG lTab = pView->lGetEnumProp(kPropTabSequence);
            if (lTab >= 1 || iCtrl != JnGenPnlElem::CT_STATIC) Add("TabSequence", std::to_string(lTab >= 1 ? lTab : 0));
            if (iCtrl != JnGenPnlElem::CT_STATIC && fHasOwnProp(pElem, kPropTabStop) &&
                pView->lGetEnumProp(kPropTabStop) == 0)
                Add("TabStop", "No");
        }
        Add("FixLeft", pszYesNo(Flag(111)));
        Add("FixTop", pszYesNo(Flag(110)));
        Add("FixBottom", pszYesNo(Flag(113)));
        Add("FixRight", pszYesNo(Flag(112)));
        if (Flag(295)) Add("Sorted", "Yes");
        if (std::string(pView->pszGetClass()) == "RySpinData")
            for (const auto& [pszKey, iPropId] :
                 {std::pair<const char*, int>{"MinimumValue", 136}, {"MaximumValue", 135}, {"SpinIncrement", 138}})
                if (!ViewPropText(pView, iPropId).empty()) Add(pszKey, ViewPropText(pView, iPropId));
        if (strKind == "Grid") {
            if (pView->lGetEnumProp(kPropSortable) == 1) Add("Sortable", "Yes");
            if (pView->lGetEnumProp(kPropGridBorder) >= 0)
                Add("RowHeight", std::to_string(pView->lGetEnumProp(kPropGridBorder)));
            if (pView->lGetEnumProp(kPropColumnButtons) == 0)
                Add("HeadingHeight", "0");
            else if (pView->lGetEnumProp(kPropRowHeight) >= 0)
                Add("HeadingHeight", std::to_string(pView->lGetEnumProp(kPropRowHeight)));
            if (pView->lGetEnumProp(kPropWholeRowSelection) > 0) Add("WholeRowSelection", "Yes");
            if (pView->lGetEnumProp(kPropSingleSelection) == 1) Add("SingleRowSelect", "Yes");
            if (pView->lGetEnumProp(kPropLeaveOnTab) > 0) Add("LeaveOnTab", "Yes");
            Add("Mode", pView->lGetEnumProp(kPropUsage) == 1 ? "Read Only" : "Edit");
            Add("NoGridLines", pszYesNo(pView->lGetEnumProp(kPropNoGridLines) == 1));
            Add("ColumnResizing", pszYesNo(pView->lGetEnumProp(kPropResizeColumns) == 1));
            Add("ColumnHeadings", pszYesNo(pView->lGetEnumProp(kPropColumnButtons) == 1));
            Add("ColumnResequencing", pszYesNo(pView->lGetEnumProp(kPropDragColumns) == 1));
            if (pView->lGetEnumProp(kPropRecords) > 0)
                Add("PageSize", std::to_string(pView->lGetEnumProp(kPropRecords)));
        }
    }
    // The open line names every property line that follows it.
    std::string strOpen = strLanguage + "." + std::to_string(iRes) + "." + std::to_string(iId) + ".Properties=";
    for (const std::string& str : lines) {
        if (str.empty() || str[0] == '#') continue;
        std::string strKey = str.substr(0, str.find('='));
        strOpen += strKey.substr(strKey.rfind('.') + 1) + " ";
    }
    PrintfAt(0, "%s\n", strOpen.c_str());
    for (const std::string& str : lines) PrintfAt(0, "%s", str.c_str());
}

void RyJavaGenerator::GenHintLines(std::vector<std::string>& lines, JnGenPnlElem* pView, int iRes)
{
    if (!pView) return;
    const std::string strLanguage = LanguageName();
    RyString strHint;
    pView->pszGetFlyOverHint(strHint);
    std::string strText = ViewPropText(pView, kPropPrompt);
    if (strText.empty()) strText = strHint.str();
    auto Add = [&](const char* pszKey, const std::string& strValue) {
        char szHead[128];
        std::snprintf(szHead, sizeof szHead, "%s.%d.%d.%s=", strLanguage.c_str(), iRes, pView->iGetId(), pszKey);
        lines.push_back(szHead + PropertiesText(strValue, 0) + "\n");
    };
    if (!strText.empty()) Add("HintText", strText);
    if (!strHint.IsEmpty()) Add("FlyOverHint", strHint.str());
}
