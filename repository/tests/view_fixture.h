// A model of views for the tests of view semantics: an order entity owned by a customer,
// referring to a product whose price it shows as a virtual field, with key, data, mapped and
// derived fields; and the view semantics of a view read through the test's store.
#pragma once

#include "repository/tests/entity_fixture.h"

#include "repository/view/jnentvw.h"

#include "repository/query/ryentvwcache.h"

#include <string>
#include <vector>

class ViewModelTest : public EntityModelTest {
protected:
    // Fields have a type and a length, so that the tables of their entities check clean.
    JnObj* Fld(const char* pszName) { return TypedFld(pszName, "Character", "10"); }
    void MakeOrders()
    {
        m_pCustomer = Ent("Customer");
        m_pProduct = Ent("Product");
        m_pOrder = Ent("Order");
        m_pCustNo = Fld("CustNo");
        m_pProdNo = Fld("ProdNo");
        m_pPrice = Fld("Price");
        m_pOrderNo = Fld("OrderNo");
        m_pAmount = Fld("Amount");
        m_pNote = Fld("Note");
        m_pTotal = Fld("Total");
        T(m_pCustomer, pk_VERB_EntKnownFld, m_pCustNo);
        T(m_pProduct, pk_VERB_EntKnownFld, m_pProdNo);
        T(m_pProduct, pk_VERB_EntHasFld, m_pPrice);
        m_pOwned = T(m_pOrder, pk_VERB_EntOwnedEnt, m_pCustomer);
        m_pKnown = T(m_pOrder, pk_VERB_EntKnownFld, m_pOrderNo);
        m_pRefers = T(m_pOrder, pk_VERB_EntRefersEnt, m_pProduct);
        m_pVirtual = T(m_pRefers, pk_VERB_TrpVirtualFld, m_pPrice);
        m_pHasAmount = T(m_pOrder, pk_VERB_EntHasFld, m_pAmount);
        m_pHasNote = T(m_pOrder, pk_VERB_EntHasFld, m_pNote);
        T(m_pNote, pk_VERB_FldDisplayedFld, Fld("NoteText"));
        m_pDerived = T(m_pOrder, pk_VERB_EntHasDrvFld, m_pTotal);
    }
    JnObj* View(JnObj* pEnt, const char* pszName = "V")
    {
        JnObj* p = NewObj(pszName, pk_TYPE_View, pEnt);
        EXPECT_TRUE(p) << pszName;
        return p;
    }
    // A fresh view semantics; reporting ones log their checks.
    JnEntVw* Vw(JnObj* pView, int fReport = 0) { return RyEntVwCache::GetJnEntVw(Q(pView), 0, 0, fReport ? 1 : 0); }

    static std::vector<std::string> Names(JnContainer<JnEntAtr>& atrs)
    {
        std::vector<std::string> out;
        for (JnEntAtr* a : atrs) out.emplace_back(a->pszGetName());
        return out;
    }
    static std::vector<std::string> Attributes(JnEntVw* pVw)
    {
        JnContainer<JnEntAtr> c;
        pVw->iGetAttributes(c);
        return Names(c);
    }
    static std::vector<std::string> Keys(JnEntVw* pVw)
    {
        JnContainer<JnEntAtr> c;
        pVw->iGetKeys(c);
        return Names(c);
    }
    // How often the message was logged.
    int Logged(int iId)
    {
        int n = 0;
        for (const RecordedMessage& m : cb().messages) n += m.iId == iId;
        return n;
    }
    std::string Text(int iId)
    {
        for (const RecordedMessage& m : cb().messages)
            if (m.iId == iId) return m.strText;
        return "";
    }

    JnObj *m_pCustomer = nullptr, *m_pProduct = nullptr, *m_pOrder = nullptr;
    JnObj *m_pCustNo = nullptr, *m_pProdNo = nullptr, *m_pPrice = nullptr, *m_pOrderNo = nullptr;
    JnObj *m_pAmount = nullptr, *m_pNote = nullptr, *m_pTotal = nullptr;
    JnTriple *m_pOwned = nullptr, *m_pKnown = nullptr, *m_pRefers = nullptr, *m_pVirtual = nullptr;
    JnTriple *m_pHasAmount = nullptr, *m_pHasNote = nullptr, *m_pDerived = nullptr;
};
