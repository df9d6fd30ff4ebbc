// A saved model open for the flat model API with the query engine running: the
// application opens, saves and closes it as the main frame does, and the beeps of the
// modal service are counted. Order "has" the field ORDER NO and scopes the view Open;
// Customer, which "is" an Order, inherits both, as a virtual triple and a virtual view.
#pragma once

#include "repository/api/ryapistate.h"
#include "repository/api/ryflatapi.h"
#include "repository/query/ryquerystoremgr.h"
#include "repository/tests/saved_model_fixture.h"

#include "platform/oleaut/oleauto.h"
#include "platform/rygui/rymodal.h"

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
    void SetUp() override
    {
        SavedModelTest::SetUp();
        m_pMgr = std::make_unique<RyQueryStoreMgr>();
        Fill();
        JnObj* pOrder = Find("Order");
        JnObj* pOrderNo = NewObj("ORDER NO", pk_TYPE_Field);
        ASSERT_TRUE(pOrder && pOrderNo && NewObj("Open", pk_TYPE_View, pOrder));
        ASSERT_TRUE(NewTrp(pOrder, pk_VERB_EntHasFld, pOrderNo));
        ASSERT_TRUE(SaveAs());
        cb().openLocalModel = [this](const char* pszPath) {
            std::string str = pszPath;
            if (str.find('.') == std::string::npos) str += ".MDL";
            Reopen(str);
        };
        cb().closeLocalModel = [this](int) {
            Close();
            return 1;
        };
        cb().saveLocalModel = [this](int, int) { return SaveAs(); };
        // The application's confirmation gathers what is deleted: here the objects alone.
        cb().canDeleteObjects = [this](JnContainer<JnObj>* pObjects, Window*) {
            for (JnObj* p : *pObjects) {
                p->SetVisited();
                mdl().AddToGlobalJunk(p);
            }
            return 1;
        };
        m_pOldModal = RySetModalService(&modal);
        ResetFlatModelApi();
        cb().messages.clear();
    }
    void TearDown() override
    {
        SysFreeString(bstr);
        // The enumerators go before the store manager that their clients use.
        ResetFlatModelApi();
        m_pMgr.reset();
        RySetModalService(m_pOldModal);
        SavedModelTest::TearDown();
    }

    static HRESULT LastError()
    {
        HRESULT hr = 1;
        GetLastErrorCode(&hr);
        return hr;
    }
    static std::string Text(BSTR b) { return b ? RyCp1252FromOle(b) : std::string("<null>"); }

    // The handle of the first object of the name and type index; 0 when none.
    static TarnHandle Obj(const char* pszName, int iIndex = 5)
    {
        TarnHandle h = 0;
        EXPECT_EQ(FindObj(pszName, iIndex, &h), S_OK) << pszName;
        return h;
    }
    // The object of the handle as GetObjName gives it; "<error>" when it fails.
    std::string Name(TarnHandle h) { return GetObjName(h, &bstr) == S_OK ? Text(bstr) : std::string("<error>"); }
    // The names of an object enumerator's items, in order, joined by ", ".
    std::string Names(TarnHandle hEnum)
    {
        std::string str;
        TarnHandle h = 0;
        BSTR bstrType = nullptr;
        for (HRESULT hr = GetFirstObj(hEnum, &h, &bstr, &bstrType); hr == S_OK;
             hr = GetNextObj(hEnum, &h, &bstr, &bstrType))
            str += (str.empty() ? "" : ", ") + Text(bstr);
        SysFreeString(bstrType);
        return str;
    }
    static TarnHandle Verb(const char* pszName)
    {
        TarnHandle hVerb = 0;
        int32_t lId = 0;
        EXPECT_EQ(FindVerbByName(pszName, 3, &hVerb, &lId), S_OK) << pszName;
        return hVerb;
    }

    std::unique_ptr<RyQueryStoreMgr> m_pMgr;
    CountingModalService modal;
    RyModalService* m_pOldModal = nullptr;
    BSTR bstr = nullptr;
};
