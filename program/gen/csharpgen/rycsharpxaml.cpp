// The XAML file of a C# panel or page, "<file>_RyPnl.xaml" beside its code-behind: the
// declaration, the root window with its namespaces and attributes, the resources (string
// resources of mapped values, the styles, the context menu lists), the scroll viewer and UI
// grid that hold the panel's elements. The parts are written out of order under sequence
// keys and sorted when the file is complete.
#include "program/gen/csharpgen/rycsharpgenerator.h"

#include "program/gen/csharpgen/rycsharpelemprop.h"

#include "program/gen/csharpgen/rygencsharpobj.h"
#include "program/gen/csharpgen/rygencsharppnlelem.h"

#include "program/gen/base/jngenpnl.h"
#include "program/gen/base/jngenvarname.h"

#include "panel/data/jnpanel.h"
#include "program/gen/base/jngenmsg.h"

#include "platform/oleaut/oaregstore.h"
#include "platform/oleaut/oleauto.h"
#include "platform/ryutil/jncontainer.h"
#include "platform/ryutil/ryfileutil.h"
#include "platform/ryutil/ryprofile.h"
#include "platform/ryutil/rylocale.h"
#include "platform/ryutil/rygenfmt.h"
#include "repository/genobj/jnbuildopt.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/object/jnobj.h"
#include "repository/utils/jnapplication.h"
#include "resources/ids/csharpxaml.h"
#include "tables/rypnpids.h"
#include "winbase/error/errreport.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include <memory>
#include <string>
#include <vector>

namespace {
namespace fs = std::filesystem;

constexpr int32_t kKeyDeclaration = 0x1000000;
constexpr int32_t kKeyRootStart = 0x2000000;
constexpr int32_t kKeyNamespaces = 0x3000000;
constexpr int32_t kKeyRootAttributes = 0x4000000;
constexpr int32_t kKeyRootEnd = 0x5000000;
constexpr int32_t kKeyResourcesStart = 0x6000000;
constexpr int32_t kKeyResources = 0x7000000;
constexpr int32_t kKeyResourcesEnd = 0x8000000;
constexpr int32_t kKeyGridStart = 0x9000000;
constexpr int32_t kKeyElements = 0xa000000;
constexpr int32_t kKeyGridEnd = 0xb000000;
constexpr int32_t kKeyRootClose = 0xc000000;

constexpr PElemType kTypeToolbar = 33;
constexpr PElemType kTypeToolbarSpace = 42;
constexpr PElemType kTypeFieldValue = 38;
constexpr PElemType kTypeGridField = 47;

} // namespace

const char* RyCSharpGenerator::pszXamlEncoding(int iCodePage)
{
    switch (iCodePage) {
    case 932: return "shift-jis";
    case 936: return "GBK";
    case 949: return "EUC-KR";
    case 950: return "Big5";
    case 1250: return "Windows-1250";
    case 1251: return "Windows-1251";
    case 1253: return "Windows-1253";
    case 1254: return "Windows-1254";
    case 1255: return "Windows-1255";
    case 1256: return "Windows-1256";
    case 1257: return "Windows-1257";
    case 1258: return "Windows-1258";
    default: return "Windows-1252";
    }
}

const char* RyCSharpGenerator::pszWindowTypeName(LONG lType)
{
    switch (lType) {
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

// ---- The file.

void RyCSharpGenerator::GenPanelXamlFile()
{
    const std::string strBase = m_strFileName.str() + "_RyPnl";
    if (!fOpenGenFile(RyString(), "xaml", "C#", strBase.c_str(), "Src", nullptr)) return;
    if (fHasPanel() || fHasPage()) {
        m_fXamlOutput = 1;
        // The namespaces the elements register, the code-behind's using names gone.
        m_usings.clear();
        m_usingSet.clear();
        const char* pszKind = fHasPanel() ? "Panel" : "Page";
        GenXamlHeader(0);
        GenPanelResources();
        GenContextMenuLists();
        SetSequenceKey(kKeyResourcesEnd);
        PrintfAt(0, "</ry:Ry%s.Resources>\n", pszKind);
        SetSequenceKey(kKeyGridStart);
        const char* pszBars = m_pGenPanelRoot && m_pGenPanelRoot->fGetFlag(kPropThickFrame) ? "Auto" : "Hidden";
        PrintfAt(4,
                 "<ry:RyScrollViewer Name=\"RyScrollViewerX\" HorizontalScrollBarVisibility=\"%s\" "
                 "VerticalScrollBarVisibility=\"%s\">\n",
                 pszBars, pszBars);
        WriteAt(8, "<ry:RyUIGrid>\n");
        SetSequenceKey(kKeyElements);
        GenPanelElements(0);
        SetSequenceKey(kKeyGridEnd);
        WriteAt(8, "</ry:RyUIGrid>\n");
        WriteAt(4, "</ry:RyScrollViewer>\n");
        SetSequenceKey(kKeyRootClose);
        PrintfAt(0, "</ry:Ry%s>\n", pszKind);
        SetSequenceKey(kKeyNamespaces);
        GenUsingLines(0);
        SortLines();
        m_fXamlOutput = 0;
    }
    CloseOutput();
    SetSequenceKey(0);
}

void RyCSharpGenerator::GenXamlHeader(int fDictionary)
{
    const char* pszKind = fHasPanel() ? "Panel" : "Page";
    SetSequenceKey(kKeyDeclaration);
    PrintfAt(0, "<?xml version=\"1.0\" encoding=\"%s\"?>\n", pszXamlEncoding(RyLocale().m_iGetAnsiCodePage()));
    SetSequenceKey(kKeyRootStart);
    if (fDictionary)
        WriteAt(0, "<ResourceDictionary\n");
    else
        PrintfAt(0, "<ry:Ry%s x:Class=\"%s.%s_RyPnl\"\n", pszKind, PackageName().c_str(), m_strFileName.c_str());
    SetSequenceKey(kKeyNamespaces);
    WriteAt(1, "xmlns=\"http://schemas.microsoft.com/winfx/2006/xaml/presentation\"\n");
    WriteAt(1, "xmlns:x=\"http://schemas.microsoft.com/winfx/2006/xaml\"\n");
    WriteAt(1, "xmlns:toolkit=\"http://schemas.microsoft.com/wpf/2008/toolkit\"\n");
    WriteAt(1, "xmlns:ry=\"clr-namespace:RyWPF.RyWPFCtrl;assembly=RyWPF\"\n");
    WriteAt(1, "xmlns:sys=\"clr-namespace:System;assembly=mscorlib\"\n");
    WriteAt(1, "xmlns:col=\"clr-namespace:System.Collections;assembly=mscorlib\"\n");
    if (fDictionary) {
        SetSequenceKey(kKeyRootEnd);
        WriteAt(0, ">\n");
        return;
    }
    SetSequenceKey(kKeyRootAttributes);
    JnGenPnlElem* pRoot = m_pGenPanelRoot;
    JnPnlElem* pRootElem = pRoot ? pRoot->pGetElement() : nullptr;
    PrintfAt(1, "Name=\"_%d\" ", pRoot ? pRoot->iGetId() : 0);
    if (pRoot) GenElementEvents(pRoot, 1, 0);
    auto Attribute = [&](const char* pszName, const std::string& strValue) {
        Write("\n");
        PrintfAt(1, "%s=\"%s\" ", pszName, strValue.c_str());
    };
    const LONG lType = pRoot ? pRoot->lGetEnumProp(kPropPanelStyle) : 0;
    const std::string strType = pszWindowTypeName(lType);
    if (strType == "SplitterPane") {
        const LONG lOrientation = pRoot->lGetEnumProp(kPropSplitOrientation);
        if (lOrientation == 0 || lOrientation == 1)
            Attribute("RySplitOrientation", lOrientation == 0 ? "Vertical" : "Horizontal");
    }
    Attribute("RyPanelType", strType);
    if (lType != 2) {
        if (fHasToolBar()) Attribute("RyHasToolBar", "true");
        if (fHasMenu()) Attribute("RyHasMenu", "true");
    }
    bool fClosing = false;
    for (const RyCSharpEventMethod& m : m_eventMethods)
        if (m.strName.str().find("Closing") != std::string::npos) fClosing = true;
    Attribute("RyisQueryCloseDefined", fClosing ? "true" : "false");
    if (lType != 2 && m_pGenPnl && m_pGenPnl->pkGetType32Elem()) Attribute("RyHasStatusBar", "true");
    JnPnlElem* pLeft = pRootElem ? pRootElem->pkGetIdProperty(kPropLeftMenu) : nullptr;
    JnPnlElem* pRight = pRootElem ? pRootElem->pkGetIdProperty(kPropRightMenu) : nullptr;
    auto MenuName = [&](JnPnlElem* pMenu) {
        JnGenPnlElem* pView = pkGetGenPnlElem(pMenu);
        return "_RyContextMenu" + std::to_string(pView ? pView->iGetId() : 0);
    };
    if (pLeft) Attribute("RyLeftContextMenuName", MenuName(pLeft));
    if (pRight) Attribute("RyRightContextMenuName", MenuName(pRight));
    if (pLeft || pRight) Attribute("RyContextMenuMode", pLeft && pRight ? "BOTH" : pLeft ? "LEFT" : "RIGHT");
    if (pRoot && pRoot->fGetFlag(kPropDragSource)) Attribute("RyDragSource", "True");
    if (pRoot && pRoot->fGetFlag(kPropDropTarget)) Attribute("AllowDrop", "True");
    if (pRoot && strType != "ChildPanel") {
        if (!pRoot->fGetFlag(kPropMaximizeButton)) Attribute("RyShowMaxBox", "False");
        if (!pRoot->fGetFlag(kPropMinimizeButton)) Attribute("RyShowMinBox", "False");
        if (!pRoot->fGetFlag(kPropSystemMenu)) Attribute("RyShowSystemMenu", "False");
        const LONG lPlace = pRoot->lGetEnumProp(kPropManualPosition);
        if (lPlace == 1 || lPlace == 2) Attribute("WindowStartupLocation", lPlace == 1 ? "Manual" : "CenterScreen");
        if (!pRoot->fGetFlag(kPropThickFrame)) Attribute("ResizeMode", "NoResize");
        if (pRoot->lGetEnumProp(kPropTabBetweenPanes) == 1) Attribute("RyTabBetweenPane", "False");
        if (lOwnProp(pRootElem, kPropInitialPaneSize) > 0)
            Attribute("RyInitialPaneSize", std::to_string(lOwnProp(pRootElem, kPropInitialPaneSize)));
    } else if (pRoot) {
        if (pRoot->lGetEnumProp(kPropChildBorder) == 0) Attribute("RyChildBorder", "True");
        if (pRoot->lGetEnumProp(kPropSizeToSite) == 1) Attribute("RySizeToSite", "False");
        if (pRoot->lGetEnumProp(kPropTabFromParent) == 1) Attribute("RyTabFromParent", "False");
    }
    Write("\n");
    PrintfAt(1, "ry:Uid=\"%s.%s\"", PackageName().c_str(), m_strImplName.c_str());
    if (pRootElem && pRootElem->ReadValue(kPropSaveSettings)) Attribute("ry:RyPanelSettings.Save", "True");
    SetSequenceKey(kKeyRootEnd);
    WriteAt(0, ">\n");
    SetSequenceKey(kKeyResourcesStart);
    PrintfAt(0, "<ry:Ry%s.Resources>\n", pszKind);
}

void RyCSharpGenerator::GenPanelResources()
{
    SetSequenceKey(kKeyResources);
    m_fStatesIndexed = 0;
    if (!m_pGenPnl || !m_pGenPnl->pkGetLayout()) return;
    JnContainer<JnPnlElem> all;
    m_pGenPnl->pkGetLayout()->iGetCtElementDeep(all);
    const std::vector<JnPnlElem*> elems(all.begin(), all.end());
    all.FlushElems();
    // The string resources of mapped values.
    for (JnPnlElem* pElem : elems) {
        JnGenPnlElem* pView = pkGetGenPnlElem(pElem);
        if (!pView || pView->eGetCtrlType() == JnGenPnlElem::CT_NONE || !pView->fIsDataElement() ||
            !pView->pobjGetField() || pView->eGetCtrlType() == JnGenPnlElem::CT_EDIT ||
            (pView->fInSubfile() && !pView->fSubFileElement()))
            continue;
        std::vector<JnPnlElem*> values;
        JnContainer<JnPnlElem> below;
        pElem->iGetCtElementDeep(below);
        for (JnPnlElem* p : below)
            if (p->eGetType() == kTypeFieldValue) values.push_back(p);
        below.FlushElems();
        values.push_back(pElem);
        for (JnPnlElem* pValueElem : values) {
            JnObj* pValue = lOwnProp(pValueElem, kPropPresent) == 1 ? pobjOwnProp(pValueElem, kPropValue) : nullptr;
            if (!pValue) continue;
            RyString strIdent(pValue->pszGetName());
            pszMakeIdentifier(strIdent);
            RyString strKey;
            strKey.Format("%d.%s", pView->iGetId(), strIdent.c_str());
            PrintfAt(0, "<sys:String x:Key=\"%s\" xml:space=\"preserve\">%s</sys:String>\n",
                     strXamlEscape(RyString(pszCFmt(strKey)), 0).c_str(),
                     strXamlBlanks(strXamlEscape(RyString(pValueElem->ReadText(kPropText)), 0)).c_str());
        }
    }
    // The styles: the root's, then those of the controls and bars.
    if (m_pGenPanelRoot) GenElementStateStyles(m_pGenPanelRoot->pGetElement());
    Write("\n");
    // What a bar or a grid holds comes with it, so that no key is written twice.
    auto Held = [&](JnPnlElem* pElem) {
        for (JnPnlElem* p = pElem->pkGetParent(); p; p = p->pkGetParent()) {
            if (p == m_pGenPnl->pkGetMenuElem() || p->eGetType() == kTypeToolbar) return true;
            JnGenPnlElem* pView = pkGetGenPnlElem(p);
            if (pView && pView->fIsSubfile()) return true;
        }
        return false;
    };
    std::vector<JnPnlElem*> list;
    for (JnPnlElem* pElem : elems) {
        JnGenPnlElem* pView = pkGetGenPnlElem(pElem);
        if (pView && pView != m_pGenPanelRoot && lOwnProp(pElem, kPropPresent) == 1 &&
            pView->eGetCtrlType() != JnGenPnlElem::CT_NONE && pElem->eGetType() != kTypeGridField && !Held(pElem))
            list.push_back(pElem);
    }
    if (JnPnlElem* pMenu = m_pGenPnl->pkGetMenuElem()) list.push_back(pMenu);
    if (fHasToolBar())
        for (JnPnlElem* p : m_pGenPnl->rkGetToolbarItems())
            if (p->eGetType() != kTypeToolbarSpace) list.push_back(p);
    if (JnPnlElem* pStatus = m_pGenPnl->pkGetType32Elem()) list.push_back(pStatus);
    Write("\n\n");
    GenElementStyles(list);
}

void RyCSharpGenerator::GenContextMenuLists()
{
    SetSequenceKey(kKeyResources);
    for (JnPnlElem* pMenu : m_contextMenus) {
        JnGenPnlElem* pView = pkGetGenPnlElem(pMenu);
        Write("\n");
        PrintfAt(4, "<col:ArrayList x:Key=\"_RyContextMenu%d\" x:Shared=\"False\">\n", pView ? pView->iGetId() : 0);
        JnContainer<JnPnlElem> children;
        pMenu->pkGetAllElements(children);
        const std::vector<JnPnlElem*> list(children.begin(), children.end());
        children.FlushElems();
        for (JnPnlElem* pChild : list) GenMenuXaml(1, pChild);
        WriteAt(4, "</col:ArrayList>\n");
        Write("\n");
    }
}

// ---- The resource dictionary, the message texts and the pictures.

std::string RyCSharpGenerator::ResourceDictionaryExtension()
{
    const std::string str = pszGetBuildOption("CSharp build", "ResourceDictionaryExtension", "US1").str();
    return str.empty() ? std::string("US1") : str;
}

void RyCSharpGenerator::GenResourceDictionaryFile()
{
    const std::string strBase = m_strFileName.str() + "_RyPnl";
    const std::string strExt = ResourceDictionaryExtension();
    if (!fOpenGenFile(RyString(), "xaml", "C#", strBase.c_str(), "ResourceDictionary", strExt.c_str())) return;
    if (fHasPanel() || fHasPage()) {
        m_fXamlOutput = 1;
        GenXamlHeader(1);
        SetSequenceKey(kKeyResources);
        GenPanelResources();
        GenContextMenuLists();
        SetSequenceKey(kKeyResourcesEnd);
        WriteAt(0, "</ResourceDictionary>\n");
        SortLines();
        m_fXamlOutput = 0;
    }
    CloseOutput();
    SetSequenceKey(0);
}

std::string RyCSharpGenerator::pszGetOutputPathOf(const std::string& strBase, const char* pszExt, const char* pszSub,
                                                  const std::string& strSub2)
{
    char szPath[RY_MAX_PATH] = "";
    pszMakeGenPath(szPath, RyString(), pszExt, "C#", strBase.c_str(), pszSub,
                   strSub2.empty() ? nullptr : strSub2.c_str());
    return szPath;
}

void RyCSharpGenerator::GenStringResourceFile(int fDictionary)
{
    if (m_messages.empty()) return;
    const std::string strExt = ResourceDictionaryExtension();
    if (!fOpenGenFile(RyString(), "restext", "C#", m_strFileName.c_str(), fDictionary ? "ResourceDictionary" : "Src",
                      fDictionary ? strExt.c_str() : nullptr))
        return;
    JnLocalMdl* pMdl = JnAppLocalMdl();
    PrintfAt(0, "# GRP_MODEL=%s\n", pMdl ? pMdl->JNModelPath() : "");
    Write("\n");
    for (JnObj* pMessage : m_messages)
        PrintfAt(0, "%s=%s\n", sGetMsgImplName(pMessage).c_str(), rkGetMessageText(pMessage).c_str());
    CloseOutput();
}

void RyCSharpGenerator::CopyImages(int fDictionary)
{
    if (m_resFiles.empty()) return;
    // The "Src" folder lies above the package folders of the panel's XAML file.
    fs::path folder;
    if (fDictionary) {
        const std::string strExt = ResourceDictionaryExtension();
        const fs::path file = pszGetOutputPathOf(m_strFileName.str() + "_RyPnl", "xaml", "ResourceDictionary", strExt);
        folder = file.parent_path();
        for (const char c : PackageName())
            if (c == '.') folder = folder.parent_path();
        if (!PackageName().empty()) folder = folder.parent_path();
        folder /= "Images." + strExt;
    } else {
        const fs::path file = pszGetOutputPathOf(m_strFileName.str() + "_RyPnl", "xaml", "Src", "");
        folder = file.parent_path();
        for (const char c : PackageName())
            if (c == '.') folder = folder.parent_path();
        if (!PackageName().empty()) folder = folder.parent_path();
        folder /= "Images";
    }
    std::error_code ec;
    fs::create_directory(folder, ec);
    for (const auto& pFile : m_resFiles) {
        const fs::path source = pFile->strFile.str();
        // The copy replaces the old one whole or not at all; a picture that could not be
        // copied is named, and the generation counts it.
        std::ifstream in(source, std::ios::binary);
        const std::string strBytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        errno = 0;
        if (!in || !fRyWriteWholeFile((folder / source.filename()).string(), strBytes)) {
            JnGnrReportNotWritten((folder / source.filename()).string(), errno ? errno : in ? EIO : ENOENT);
            CountError();
        }
    }
}

// ---- Hosted ActiveX controls.

std::string RyCSharpGenerator::SrcFolder()
{
    fs::path folder = fs::path(pszGetOutputPathOf(m_strFileName.str() + "_RyPnl", "xaml", "Src", "")).parent_path();
    const std::string strPackage = PackageName();
    for (const char c : strPackage)
        if (c == '.') folder = folder.parent_path();
    if (!strPackage.empty()) folder = folder.parent_path();
    return folder.string();
}

std::string RyCSharpGenerator::ActiveXRefFile()
{
    JnLocalMdl* pMdl = JnAppLocalMdl();
    return (fs::path(SrcFolder()) / (std::string(pMdl ? pMdl->ModelName() : "") + ".ryax.ref")).string();
}

int RyCSharpGenerator::GenActiveXRef(JnGenPnlElem* pView)
{
    if (!pView) return 0;
    JnPnlElem* pElem = pView->pGetElement();
    const std::string strClass = pElem->ReadText(kPropClassId);
    const std::string strFile = ActiveXRefFile();
    std::error_code ec;
    fs::create_directories(fs::path(strFile).parent_path(), ec);
    RyProfileSession session(strFile.c_str());
    auto Put = [&](const char* pszKey, const std::string& strValue) {
        RyWriteProfileString(strFile.c_str(), strClass.c_str(), pszKey, strValue.c_str());
    };
    for (const char* psz : {"ProgId", "ClassName", "CoClassName", "TypeLibId", "TypeLibName", "TypeLibPath",
                            "VersionMajor", "VersionMinor"})
        Put(psz, "Not Found");
    if (!m_pTypeLibStore) m_pTypeLibStore = std::make_unique<RyTypeLibStore>(RyTypeLibStore::ProgramSources());
    RyTypeLibStore& store = *m_pTypeLibStore;
    HKEY hClsid = nullptr;
    if (store.RegOpenKeyEx(HKEY_CLASSES_ROOT, "CLSID", 0, KEY_READ, &hClsid) != ERROR_SUCCESS) return session.fEnd();
    HKEY hClass = nullptr;
    if (strClass.empty() || store.RegOpenKeyEx(hClsid, strClass.c_str(), 0, KEY_READ, &hClass) != ERROR_SUCCESS) {
        store.RegCloseKey(hClsid);
        GnrMessagef(this, kMsgCSharpActiveXNotFound, pElem->ReadText(kPropScopedName).c_str());
        return session.fEnd();
    }
    std::string strValue, strLibId, strPath, strVersion;
    bool fRead = store.fReadDefault(hClass, nullptr, strValue);
    if (fRead) Put("ClassName", strValue);
    if (fRead && (fRead = store.fReadDefault(hClass, "ProgID", strValue))) Put("ProgId", strValue);
    if (fRead && (fRead = store.fReadDefault(hClass, "TypeLib", strLibId))) Put("TypeLibId", strLibId);
    if (fRead && (fRead = store.fReadDefault(hClass, "InprocServer32", strPath) ||
                          store.fReadDefault(hClass, "LocalServer32", strPath)))
        Put("TypeLibPath", strPath);
    if (fRead && (fRead = store.fReadDefault(hClass, "Version", strVersion))) {
        const size_t iDot = strVersion.find('.');
        std::string strMajor = iDot == std::string::npos ? "" : strVersion.substr(0, iDot);
        std::string strMinor = iDot == std::string::npos ? strVersion : strVersion.substr(iDot + 1);
        if (std::strtoul(strMajor.c_str(), nullptr, 10) > 65535) strMajor = "1";
        if (std::strtoul(strMinor.c_str(), nullptr, 10) > 65535) strMinor = "0";
        Put("VersionMajor", strMajor);
        Put("VersionMinor", strMinor);
        // The library by its registration, else from the server's file.
        GUID libId{};
        const std::u16string strLibOle = RyOleFromCp1252(strLibId.c_str());
        ITypeLib* pLib = nullptr;
        if (SUCCEEDED(CLSIDFromString(reinterpret_cast<LPCOLESTR>(strLibOle.c_str()), &libId)))
            store.LoadRegTypeLib(libId, static_cast<WORD>(std::strtoul(strMajor.c_str(), nullptr, 10)),
                                 static_cast<WORD>(std::strtoul(strMinor.c_str(), nullptr, 10)), 0, &pLib);
        if (!pLib) {
            const std::u16string strPathOle = RyOleFromCp1252(strPath.c_str());
            store.LoadTypeLib(reinterpret_cast<LPCOLESTR>(strPathOle.c_str()), &pLib);
        }
        if (pLib) {
            BSTR bstrName = nullptr;
            if (SUCCEEDED(pLib->GetDocumentation(-1, &bstrName, nullptr, nullptr, nullptr)) && bstrName)
                Put("TypeLibName", RyCp1252FromOle(bstrName));
            SysFreeString(bstrName);
            GUID classId{};
            const std::u16string strClassOle = RyOleFromCp1252(strClass.c_str());
            const bool fClassId =
                SUCCEEDED(CLSIDFromString(reinterpret_cast<LPCOLESTR>(strClassOle.c_str()), &classId));
            const UINT n = fClassId ? pLib->GetTypeInfoCount() : 0;
            bool fFound = false;
            for (UINT i = 0; i < n && !fFound; ++i) {
                ITypeInfo* pInfo = nullptr;
                if (FAILED(pLib->GetTypeInfo(i, &pInfo)) || !pInfo) break;
                TYPEATTR* pAttr = nullptr;
                if (FAILED(pInfo->GetTypeAttr(&pAttr)) || !pAttr) {
                    pInfo->Release();
                    break;
                }
                if (pAttr->typekind == TKIND_COCLASS && pAttr->guid == classId) {
                    BSTR bstrClass = nullptr;
                    if (SUCCEEDED(pInfo->GetDocumentation(MEMBERID_NIL, &bstrClass, nullptr, nullptr, nullptr)) &&
                        bstrClass)
                        Put("CoClassName", RyCp1252FromOle(bstrClass));
                    SysFreeString(bstrClass);
                    fFound = true;
                }
                pInfo->ReleaseTypeAttr(pAttr);
                pInfo->Release();
            }
            pLib->Release();
        }
    }
    store.RegCloseKey(hClass);
    store.RegCloseKey(hClsid);
    return session.fEnd();
}
