// A saved model open for the flat model API with the query engine running: the
// application opens, saves and closes it as the main frame does (and refuses to when told
// to), and the beeps of the modal service are counted. Order "has" the field ORDER NO and
// scopes the view Open; Customer, which "is" an Order, inherits both, as a virtual triple
// and a virtual view.
#pragma once

#include "repository/api/ryapistate.h"
#include "repository/api/ryflatapi.h"
#include "repository/query/ryquerystoremgr.h"
#include "repository/tests/saved_model_fixture.h"

#include "platform/oleaut/oleauto.h"
#include "platform/ryguicore/rymodal.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

class CountingModalService : public RyModalService {
public:
    int MessageBox(const char*, const char*, unsigned, Window*) override { return IDCANCEL; }
    void Beep() override { ++iBeeps; }
    int iBeeps = 0;
};

class FlatApiTest : public SavedModelTest {
protected:
    void SetUp() override;
    void TearDown() override;

    static HRESULT LastError();
    static std::string Text(BSTR b);

    // The handle of a stored object, in a store kept until the next model opens.
    static TarnHandle HandleOf(JnObj* pObj);
    // The handle of the virtual object of the type and name that the stored scope inherits.
    static TarnHandle VirtualHandle(JnObj* pScope, JnObjType* pType, const char* pszName);
    // The handle of the first object of the name and type index; 0 when none.
    static TarnHandle Obj(const char* pszName, int iIndex = 5);
    // The object of the handle as GetObjName gives it; "<error>" when it fails.
    std::string Name(TarnHandle h);
    // The names of an object enumerator's items, in order, joined by ", ".
    std::string Names(TarnHandle hEnum);
    static TarnHandle Verb(const char* pszName);

    int fRefuseClose = 0;
    int fRefuseSave = 0;
    std::unique_ptr<RyQueryStoreMgr> m_pMgr;
    CountingModalService modal;
    RyModalService* m_pOldModal = nullptr;
    BSTR bstr = nullptr;
};
