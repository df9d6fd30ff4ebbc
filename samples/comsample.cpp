// The sample's COM connector package "Order Service", made of the model's own objects and
// triples as the component manager's wrappers make them, and its COM wrapper package of the
// type library "Shapes", made by the component import.
#include "samples/comsample.h"

#include "samples/samplebuilder.h"

#include "platform/oleaut/oaregstore.h"
#include "repository/cmpmgr/rycmobject.h"
#include "repository/cmpmgr/rycomimport.h"
#include "repository/cmpmgr/rycompmgr.h"
#include "repository/cmpmgr/rycomponent.h"
#include "repository/cmpmgr/ryinterface.h"
#include "repository/cmpmgr/rymember.h"
#include "repository/cmpmgr/rypackage.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/object/jnobj.h"
#include "repository/object/jntriple.h"
#include "repository/object/jntypedobj.h"

#include <cstdio>
#include <cstring>
#include <filesystem>

namespace {
// Walks the objects of the type and gives the first whose name matches exactly, case included, or
// nullptr. Objects without a name are passed over before strcmp can read it, and so are objects
// with a scope: a method such as "PriceLine", made under its interface, is not taken for a
// function of the whole model.
JnObj* Find(JnObjType* pType, const char* pszName)
{
    for (JnObj* p : pType->Objects().Elements())
        if (p->pszGetName() && std::strcmp(p->pszGetName(), pszName) == 0 && !p->pobjGetScope()) return p;
    return nullptr;
}
} // namespace

// Needs "Price Line" and "Order Summary" in the model and looks for both before it makes anything,
// so that stopping there leaves the model as it was. The later steps do not stop one by one; the
// builder's fFailed gives the result at the end.
int fAddComConnectorSample(JnLocalMdl& mdl)
{
    SampleBuilder m(mdl);
    JnObj* pPrice = Find(pk_TYPE_Function, "Price Line");
    JnObj* pSummary = Find(pk_TYPE_Function, "Order Summary");
    if (!pPrice || !pSummary)
        return std::fprintf(stderr, "tarn_sample: the functions of the COM connector are missing\n"), 0;
    // Takes the model's own system value when it has one, so that a name such as "WinC", which
    // Price Line uses too, is not made a second time.
    auto System = [&](const char* pszName) {
        JnObj* p = Find(pk_TYPE_System, pszName);
        return p ? p : m.Obj(pszName, pk_TYPE_System);
    };
    auto Number = [&](const char* pszName) {
        JnObj* p = Find(pk_TYPE_Number, pszName);
        return p ? p : m.Obj(pszName, pk_TYPE_Number);
    };
    // The functions' implementation names are their file names.
    for (JnObj* pFunction : {pPrice, pSummary})
        for (JnTriple* t = pFunction->pkGetTriples(); t; t = t->pkNext())
            if (t->pkGetVerb() == pk_VERB_FncFileNme && t->pobjGetTarget()) {
                // Points at the same name object as the file name, so the two names agree. The new
                // triple joins the function whose triples are being walked, so the walk ends here;
                // only the first file name counts.
                m.Trp(pFunction, pk_VERB_FncImplNme, t->pobjGetTarget());
                break;
            }

    JnObj* pPackage = m.Obj("Order Service", pk_TYPE_Package);
    m.Trp(pPackage, pk_VERB_PkgTypeSys, System("COMConnector"));
    m.Trp(pPackage, pk_VERB_PkgLanguageSys, System("WinC"));
    m.Trp(pPackage, pk_VERB_PkgFileNme, m.Obj("OrderService", pk_TYPE_Name, pPackage));
    m.Trp(pPackage, pk_VERB_PkgMajorVersionNbr, Number("1"));
    m.Trp(pPackage, pk_VERB_PkgMinorVersionNbr, Number("0"));
    // The GUIDs are made once and kept: the sample ships with them.
    m.Trp(pPackage, pk_VERB_PkgUUIDNme, m.Obj("6F1C2A40D3B7452a9E0B5C7D8A914E21", pk_TYPE_Name));
    JnObj* pInterface = m.Obj("IOrders", pk_TYPE_Interface, pPackage);
    m.Trp(pInterface, pk_VERB_IntUUIDNme, m.Obj("8B3D4E52F1A6470c8D2E6F9A0B1C2D33", pk_TYPE_Name));
    m.Trp(pPackage, pk_VERB_PkgInterfaceInt, pInterface);
    JnObj* pComponent = m.Obj("Orders", pk_TYPE_Component, pPackage);
    m.Trp(pPackage, pk_VERB_PkgComponentCom, pComponent);
    m.Trp(pComponent, pk_VERB_ComUUIDNme, m.Obj("A94E5F63C2B7481d9F3A7B0C1D2E3F44", pk_TYPE_Name));
    // The mark as default interface sits on the triple between component and interface, not on the
    // interface itself, so it holds for this component alone. The triple that Trp returns is
    // therefore kept as the source of the next one.
    if (JnTriple* t = m.Trp(pComponent, pk_VERB_ComImplementsInt, pInterface))
        m.Trp(t, pk_VERB_TrpIntDefaultSys, System("Yes"));
    const struct {
        const char* pszMethod;
        JnObj* pFunction;
    } methods[] = {{"PriceLine", pPrice}, {"OrderSummary", pSummary}};
    for (const auto& method : methods) {
        // The method is a function object of its own under the interface; the triple below ties
        // the model's function to it. PriceLine thus stands for Price Line without renaming it.
        JnObj* pMethod = m.Obj(method.pszMethod, pk_TYPE_Function, pInterface);
        m.Trp(pInterface, pk_VERB_IntMethodFnc, pMethod);
        m.Trp(pMethod, pk_VERB_FncImplementedByFnc, method.pFunction);
    }
    JnObj* pList = m.Obj("Order Service", pk_TYPE_List);
    m.Trp(pList, pk_VERB_LstContainsPkg, pPackage);
    return !m.fFailed();
}

int fAddComWrapperSample(JnLocalMdl& mdl, const char* pszTypeLib, const char* pszTypeLibDir)
{
    const std::string strTypeLib = pszTypeLib;
    const std::string strFolder = std::filesystem::path(strTypeLib).parent_path().string();
    // The library's own folder, "samples/typelibs" for "samples/typelibs/shapes.tlb", is listed
    // ahead of the folder passed in. The import below works on this store, so the store is
    // declared before it and outlives it.
    RyTypeLibStore store(RyTypeLibSources{{strFolder, pszTypeLibDir}, {}});
    RyCOMImport import(store);
    const HRESULT hr =
        import
            .ImportTypeLib(nullptr, RyCMObjectBase::GetAppManager(), RyString("Shapes"), RyString(pszTypeLib),
                           RyString("1.0"), RyString("0"), RyString("{3D7B9C10-5E2A-4f61-8B34-A1C2D3E4F501}"),
                           RyString(), RyPackage::eWinC, 0)
            .hr;
    // Any result but 0 counts as a failure, even a positive one such as S_FALSE.
    if (hr != 0) return std::fprintf(stderr, "tarn_sample: %s was not imported (%d)\n", pszTypeLib, int(hr)), 0;
    // The import names the package after the library and its version.
    JnObj* pPackage = RyComponentManager::FindObject(pk_TYPE_Package, RyString("Shapes10"), nullptr);
    // A package of the right name that is not a COM package counts as missing too.
    if (!pPackage || !RyComponentManager::IsComPkg(pPackage))
        return std::fprintf(stderr, "tarn_sample: the package of %s is missing\n", pszTypeLib), 0;
    SampleBuilder m(mdl);
    JnObj* pList = m.Obj("Shapes", pk_TYPE_List);
    m.Trp(pList, pk_VERB_LstContainsPkg, pPackage);
    return !m.fFailed();
}

// Builds package, interface and component through the manager's wrappers; only the ties to Check
// Stock and Order Entry are triples made with the builder. GetBaseObj leads from a wrapper to the
// model object such a triple needs.
int fAddEjbConnectorSample(JnLocalMdl& mdl)
{
    JnObj* pCheck = Find(pk_TYPE_Function, "Check Stock");
    JnObj* pList = Find(pk_TYPE_List, "Order Entry");
    RyComponentManager* pManager = RyCMObjectBase::GetAppManager();
    if (!pCheck || !pList || !pManager)
        return std::fprintf(stderr, "tarn_sample: the function, list or manager of the EJB connector is missing\n"), 0;
    // The manager owns the wrappers it makes.
    RyPackage* pPackage = pManager->get_newPackage(RyString("Order Services"), nullptr);
    if (!pPackage || !pPackage->GetBaseObj())
        return std::fprintf(stderr, "tarn_sample: the package Order Services was not made\n"), 0;
    pPackage->put_TypeSys(RyPackage::eEJBConnector);
    pPackage->put_FileName();
    pPackage->put_LanguageSys(RyPackage::eJava);
    RyCMObjectBase::put_Narrative(pPackage->GetBaseObj(), RyString("The order services of the web shop."));
    RyInterface* pInterface = pPackage->get_newInterface(RyString("IStockService"));
    RyComponent* pComponent = pPackage->get_newComponent(RyString("StockService"));
    if (!pInterface || !pComponent) return std::fprintf(stderr, "tarn_sample: StockService was not made\n"), 0;
    pComponent->put_Interface(pInterface, 1, 0, 0, 0);
    RyCMObjectBase::put_Narrative(pComponent->GetBaseObj(), RyString("Stock of the order lines' items."));
    RyIntMethod* pCheckStock = pInterface->get_newMethod(RyString("CheckStock"));
    RyIntMethod* pReserve = pInterface->get_newMethod(RyString("ReserveStock"));
    if (!pCheckStock || !pReserve) return std::fprintf(stderr, "tarn_sample: the methods were not made\n"), 0;
    SampleBuilder m(mdl);
    m.Trp(pCheckStock->GetBaseObj(), pk_VERB_FncImplementedByFnc, pCheck);
    m.Trp(pList, pk_VERB_LstContainsPkg, pPackage->GetBaseObj());
    return !m.fFailed();
}
