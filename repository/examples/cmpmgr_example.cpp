// A small program on the component manager's public headers: it builds two packages, one
// importing the other, with interfaces that extend each other, flags, versions and custom
// data, through the wrappers; saves the model, opens it again in a fresh local model and
// reads everything back. It prints what it read and ends with 0 when all came back equal.
//
//   cmpmgr_example <model file>
#include "repository/bench/benchapp.h"

#include "repository/cmpmgr/rycomimport.h"
#include "repository/cmpmgr/rycompmgr.h"
#include "repository/cmpmgr/ryinterface.h"
#include "repository/cmpmgr/rypackage.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"
#include "repository/query/ryquerystoremgr.h"
#include "repository/property/jnplainlargeprop.h"

#include "platform/oleaut/oatypeinfo.h"
#include "platform/ryutil/jnosfile.h"

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {
// A library whose only custom data is one text: what a type library's custom() gives.
class CustomDataLib final : public ITypeLib2 {
public:
    CustomDataLib(GUID guid, const char* pszText) : m_guid(guid), m_strText(pszText) {}
    HRESULT QueryInterface(REFIID, void**) override { return E_NOINTERFACE; }
    ULONG AddRef() override { return ++m_cRef; }
    ULONG Release() override
    {
        ULONG c = --m_cRef;
        if (!c) delete this;
        return c;
    }
    UINT GetTypeInfoCount() override { return 0; }
    HRESULT GetTypeInfo(UINT, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT GetTypeInfoType(UINT, TYPEKIND*) override { return E_NOTIMPL; }
    HRESULT GetLibAttr(TLIBATTR**) override { return E_NOTIMPL; }
    HRESULT GetDocumentation(INT, BSTR*, BSTR*, DWORD*, BSTR*) override { return E_NOTIMPL; }
    void ReleaseTLibAttr(TLIBATTR*) override {}
    HRESULT GetDocumentation2(INT, LCID, BSTR*, DWORD*, BSTR*) override { return E_NOTIMPL; }
    HRESULT GetAllCustData(CUSTDATA* pData) override
    {
        pData->cCustData = 1;
        pData->prgCustData = static_cast<CUSTDATAITEM*>(CoTaskMemAlloc(sizeof(CUSTDATAITEM)));
        pData->prgCustData[0].guid = m_guid;
        VariantInit(&pData->prgCustData[0].varValue);
        pData->prgCustData[0].varValue.vt = VT_BSTR;
        pData->prgCustData[0].varValue.bstrVal = RyBstrFromCp1252(m_strText.c_str());
        return S_OK;
    }

private:
    ULONG m_cRef = 1;
    GUID m_guid;
    std::string m_strText;
};

// Large properties in their plainest form, so that labels, values and original names are kept.
class ExampleCallbacks : public BenchCallbacks {
public:
    JnLargeProperty* pkCreateStructuredLargeProperty(LoadProp& header, int32_t lDataPos, JnObj* pOwner) override
    {
        return new JnPlainLargeProperty(header, lDataPos, pOwner);
    }
    JnLargeProperty* pkCreateStructuredLargeProperty(PropType eType, JnObj* pOwner) override
    {
        return new JnPlainLargeProperty(eType, pOwner);
    }
};

int g_iFailures = 0;

void Check(bool f, const std::string& strWhat)
{
    std::printf("%s %s\n", f ? "ok  " : "FAIL", strWhat.c_str());
    if (!f) ++g_iFailures;
}

GUID Guid(const char* pszName)
{
    GUID guid{};
    RyCOMImport::FormatRyNameAsGUID(pszName, guid);
    return guid;
}

const char kLibId[] = "5E7A000100004000800000000000B001";
const char kDatumId[] = "5E7A000100004000800000000000C001";

void Build(RyComponentManager& manager)
{
    RyPackage* pBase = manager.get_newPackage(RyString("Gears"), nullptr);
    RyPackage* pLib = manager.get_newPackage(RyString("Widgets"), nullptr);
    pBase->put_TypeSys(RyPackage::eCOMWrapper);
    pLib->put_TypeSys(RyPackage::eCOMWrapper);
    pLib->put_ImportPkg(pBase);
    pLib->put_Version(2, 10);
    pLib->put_UUID(RyString(kLibId));
    pLib->put_Control(1);
    pLib->put_HelpFile(RyString("widgets.hlp"));
    pLib->put_CustData(new CustomDataLib(Guid(kDatumId), "library datum"));
    RyInterface* pGear = pBase->get_newInterface(RyString("IGear"));
    RyInterface* pWidget = pLib->get_newInterface(RyString("IWidget"));
    RyInterface* pWidget2 = pLib->get_newInterface(RyString("IWidget2WithANameLongerThanThirtyTwo"));
    pWidget->put_ExtendsInt(pGear);
    pWidget2->put_ExtendsInt(pWidget);
    pWidget->put_Dual(1);
    pWidget->put_Hidden(1);
    pWidget->put_Version(1, 2);
    pWidget->put_UUID(RyString("5E7A000100004000800000000000B005"));
}

void ReadBack(RyComponentManager& manager)
{
    std::unique_ptr<RyPackage> pLib(manager.get_Package(RyString("Widgets")));
    Check(pLib && pLib->GetBaseObj(), "the package Widgets is there");
    if (!pLib || !pLib->GetBaseObj()) return;
    unsigned long ulMajor = 0, ulMinor = 0;
    Check(pLib->get_Version(ulMajor, ulMinor) == "2.10" && ulMajor == 2 && ulMinor == 10, "version 2.10");
    Check(pLib->get_TypeSys() == RyPackage::eCOMWrapper, "a COM wrapper package");
    Check(pLib->get_Control() == 1 && pLib->get_Hidden() == 0, "control, not hidden");
    Check(pLib->get_HelpFile() == "widgets.hlp", "help file widgets.hlp");
    Check(pLib->get_CustData(Guid(kDatumId)) == "library datum", "custom data \"library datum\"");
    Check(RyComponentManager::GetPackageObj(Guid(kLibId), 2, 10) == pLib->GetBaseObj(), "found by LIBID 2.10");
    std::unique_ptr<RyPackage> pBase(pLib->get_ImportedPkg(RyString("Gears")));
    Check(pBase != nullptr, "Widgets imports Gears");
    JnObj* pWidget = RyComponentManager::GetInterfaceObj(RyString("IWidget"), pLib->GetBaseObj());
    JnObj* pGear = RyComponentManager::GetInterfaceObj(RyString("IGear"), pLib->GetBaseObj());
    JnObj* pWidget2 =
        RyComponentManager::GetInterfaceObj(RyString("IWidget2WithANameLongerThanThirtyTwo"), pLib->GetBaseObj());
    Check(pWidget && pGear && pWidget2, "IWidget, IGear (through the import) and the long name are found");
    if (!pWidget || !pGear || !pWidget2) return;
    Check(RyComponentManager::GetOriginalName(pWidget2) == "IWidget2WithANameLongerThanThirtyTwo",
          std::string("the long name is kept as the original name of ") + pWidget2->pszGetName());
    RyInterface widget(&manager, pWidget);
    Check(widget.get_Dual() == 1 && widget.get_Hidden() == 1 && widget.get_Automation() == 0, "dual and hidden");
    Check(widget.get_Version() == "1.2", "interface version 1.2");
    Check(RyComponentManager::GetInterfaceObj(pLib.get(), Guid("5E7A000100004000800000000000B005")) == pWidget,
          "IWidget found by IID");
    JnContainer<JnObj> extended;
    RyInterface widget2(&manager, pWidget2);
    widget2.GetAllExtendedInts(pWidget2, extended, 0);
    std::vector<JnObj*> got(extended.begin(), extended.end());
    Check(got == std::vector<JnObj*>{pGear, pWidget}, "the long-named interface extends IGear, then IWidget");
}
} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) return std::fprintf(stderr, "usage: %s <model file>\n", argv[0]), 2;
    BenchApplication app;
    if (!app.fMetaLoaded()) return std::fprintf(stderr, "the type file did not load\n"), 1;
    ExampleCallbacks callbacks;
    callbacks.fQuiet = true;
    app.pkCallbacks = &callbacks;
    RyQueryStoreMgr storeMgr;
    RyComponentManager manager;
    app.pkCompMgr = &manager;
    {
        auto pMdl = std::make_unique<JnLocalMdl>();
        BenchConfigure(*pMdl, *app.pkMetaData, "EXAMPLE", "EXAMPLE");
        Build(manager);
        manager.ReSet();
        JnOSFile target(argv[1]);
        if (!pMdl->fSave(target, 1, 0)) return std::fprintf(stderr, "the model was not saved\n"), 1;
    }
    std::unique_ptr<JnLocalMdl> pMdl(JnLocalMdl::pkOpen(argv[1]));
    if (!pMdl) return std::fprintf(stderr, "the model did not open\n"), 1;
    ReadBack(manager);
    pMdl.reset();
    app.pkCompMgr = nullptr;
    app.pkCallbacks = &app.callbacks();
    std::printf("%s\n", g_iFailures ? "some values did not read back" : "all read back equal");
    return g_iFailures ? 1 : 0;
}
