// The connector's registrar script (the ProgIDs, CLSID and type library of each component),
// the resource script that binds it as a REGISTRY resource, and the module definition that
// exports the four entry points of a COM server.
#include "program/gen/cppgen/comgen/rycomconngen.h"

#include "program/gen/cppgen/comgen/rycomconnrules.h"

#include "repository/cmpmgr/rycomponent.h"
#include "repository/cmpmgr/rypackage.h"

#include <memory>

RyGenerateResourceFiles::~RyGenerateResourceFiles() = default;

// Writes the .rgs, .rc and .def files in that order, each closed before the next is opened. The
// first failure to open or close returns 0 and leaves the later files unwritten.
int RyGenerateResourceFiles::Generate()
{
    std::unique_ptr<RyPackage> pPackage(pkMakePackage());
    m_pPackage = pPackage.get();
    if (!m_pPackage) return 0;
    const RyString strP = sGetCMIdentifier(m_pPackage);
    RyString strPU = strP;
    strPU.MakeUpper();
    // The GUID is read here, neither made nor checked. For a model without UUIDs the IDL
    // generator's fUUID has to run first, since that is where new ones are stored; the component
    // GUIDs below depend on it in the same way.
    const RyString strPG = sGuidWithDashes(m_pPackage->get_UUID());
    const char* pszP = strP.c_str();

    if (!fOpenFile("rgs", 0)) {
        m_pPackage = nullptr;
        return 0;
    }
    // A copy, because the .rc file names the script after the output has moved on from the .rgs
    // file.
    const std::string strRgs = rkGetFileName();
    WriteAt(0, "HKCR\n");
    WriteAt(0, "{\n");
    const int32_t lComponents = m_pPackage->get_ComponentCount();
    for (int32_t i = 0; i < lComponents; ++i) {
        std::unique_ptr<RyComponent> pComponent(m_pPackage->get_Component(i));
        if (!fHasInterfaces(pComponent.get())) continue;
        m_pComponent = pComponent.get();
        const RyString strC = sGetCMIdentifier(m_pComponent);
        const char* pszC = strC.c_str();
        const RyString strCG = sGuidWithDashes(m_pComponent->get_UUID());
        const char* pszCG = strCG.c_str();
        // Package Bank with component Teller gives the versioned ProgID Bank.Teller.1 and, below,
        // the version-independent Bank.Teller, whose CurVer points back to the first. Both carry
        // the CLSID that the IDL gives the coclass.
        PrintfAt(5, "%s.%s.1 = s '%s Class'\n", pszP, pszC, pszC);
        WriteAt(5, "{\n");
        PrintfAt(10, "CLSID = s '{%s}'\n", pszCG);
        WriteAt(5, "}\n");
        PrintfAt(5, "%s.%s = s '%s Class'\n", pszP, pszC, pszC);
        WriteAt(5, "{\n");
        PrintfAt(10, "CLSID = s '{%s}'\n", pszCG);
        PrintfAt(10, "CurVer = s '%s.%s.1'\n", pszP, pszC);
        WriteAt(5, "}\n");
        // NoRemove keeps the CLSID key, which all COM servers share, when this one is
        // unregistered. ForceRemove below clears the component's own key before it is written
        // again, so no old values stay behind.
        WriteAt(5, "NoRemove CLSID\n");
        WriteAt(5, "{\n");
        PrintfAt(10, "ForceRemove {%s} = s '%s Class'\n", pszCG, pszC);
        WriteAt(10, "{\n");
        PrintfAt(15, "ProgID = s '%s.%s.1'\n", pszP, pszC);
        PrintfAt(15, "VersionIndependentProgID = s '%s.%s'\n", pszP, pszC);
        WriteAt(15, "ForceRemove 'Programmable'\n");
        // The registrar puts the module's path in place of %MODULE%. The line goes through WriteAt
        // because PrintfAt would take the percent signs for conversions.
        WriteAt(15, "InprocServer32 = s '%MODULE%'\n");
        WriteAt(15, "{\n");
        WriteAt(20, "val ThreadingModel = s 'Both'\n");
        WriteAt(15, "}\n");
        PrintfAt(15, "'TypeLib' = s '{%s}'\n", strPG.c_str());
        WriteAt(10, "}\n");
        WriteAt(5, "}\n");
        m_pComponent = nullptr;
    }
    WriteAt(0, "}\n");
    // The order of the test matters: the script is closed first, and the .rc file is opened if
    // that succeeded.
    if (!CloseOutput() || !fOpenFile("rc", 1)) {
        m_pPackage = nullptr;
        return 0;
    }
    PrintfAt(0, "#define IDR_%s 102\n\n", strPU.c_str());
    WriteAt(0, "#define APSTUDIO_READONLY_SYMBOLS\n");
    WriteAt(0, "#include \"afxres.h\"\n");
    WriteAt(0, "#undef APSTUDIO_READONLY_SYMBOLS\n\n");
    PrintfAt(0, "IDR_%s REGISTRY DISCARDABLE \"%s.rgs\"\n", strPU.c_str(), strRgs.c_str());
    if (!CloseOutput() || !fOpenFile("def", 0)) {
        m_pPackage = nullptr;
        return 0;
    }
    const char* pszF = rkGetFileName().c_str();
    PrintfAt(0, "; %s.def : Declares the module parameters.\n\n", pszF);
    PrintfAt(0, "LIBRARY \"%s.DLL\"\n\n", pszF);
    WriteAt(0, "EXPORTS\n");
    // PRIVATE exports an entry point but keeps it out of the import library, as COM and the
    // registration tools look these four up by name at run time.
    WriteAt(5, "DllCanUnloadNow\t\tPRIVATE\n");
    WriteAt(5, "DllGetClassObject\tPRIVATE\n");
    WriteAt(5, "DllRegisterServer\tPRIVATE\n");
    WriteAt(5, "DllUnregisterServer\tPRIVATE\n");
    const int fClosed = CloseOutput();
    m_pPackage = nullptr;
    return fClosed;
}
