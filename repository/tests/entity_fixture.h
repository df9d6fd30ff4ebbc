// A model of entities for the tests of entity semantics: objects and triples made past the
// model's checks (so that faulty definitions can be made), read through one query store.
#pragma once

#include "testsupport/model_fixture.h"

#include "repository/query/jnqryobj.h"
#include "repository/query/jnqrysto.h"
#include "repository/query/ryquerystoremgr.h"
#include "repository/view/jnent.h"

#include "platform/ryutil/jncontainer.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

class EntityModelTest : public StoreModelTest {
protected:
    void TearDown() override
    {
        m_pClient.reset();
        StoreModelTest::TearDown();
    }
    // The store every query goes through; make the whole model before the first query.
    JnQrySto* sto()
    {
        if (!m_pClient) m_pClient = std::make_unique<RyQueryStoreClient>(0);
        return m_pClient->GetQueryStore();
    }
    JnQryObj* Q(JnObj* p) { return p ? sto()->pkQueryReal(p) : nullptr; }
    JnQryTrp* QT(JnObj* pTriple) { return static_cast<JnQryTrp*>(Q(pTriple)); }

    JnObj* Ent(const char* pszName)
    {
        JnObj* p = NewObj(pszName);
        EXPECT_TRUE(p) << pszName;
        return p;
    }
    JnObj* Fld(const char* pszName)
    {
        JnObj* p = NewObj(pszName, pk_TYPE_Field);
        EXPECT_TRUE(p) << pszName;
        return p;
    }
    JnObj* Qlf(const char* pszName)
    {
        JnObj* p = NewObj(pszName, pk_TYPE_Qualifier);
        EXPECT_TRUE(p) << pszName;
        return p;
    }
    // The System object of a name, made once.
    JnObj* Sys(const std::string& strName)
    {
        JnObj*& p = m_system[strName];
        if (!p) p = NewObj(strName.c_str(), pk_TYPE_System);
        EXPECT_TRUE(p) << strName;
        return p;
    }
    JnTriple* T(JnObj* pSource, JnVerb* pVerb, JnObj* pTarget)
    {
        JnTriple* p = ForceTrp(pSource, pVerb, pTarget);
        EXPECT_TRUE(p);
        return p;
    }

    JnEnt* Build(JnObj* pEnt, int fReport = 0) { return JnEntSto::pkAddEntity(Q(pEnt), fReport); }
    static std::vector<JnEntAtr*> Atrs(JnEnt* pEnt)
    {
        JnContainer<JnEntAtr> atrs;
        pEnt->iGetAttributes(atrs);
        return {atrs.begin(), atrs.end()};
    }
    static std::vector<JnEntAtr*> Atrs(JnEntRel* pRel)
    {
        return {pRel->rkAttributes().begin(), pRel->rkAttributes().end()};
    }
    static std::vector<JnEntRel*> Rels(JnContainer<JnEntRel>& c) { return {c.begin(), c.end()}; }
    // The attributes' model objects.
    static std::vector<JnObj*> Objects(const std::vector<JnEntAtr*>& atrs)
    {
        std::vector<JnObj*> out;
        for (JnEntAtr* a : atrs) out.push_back(a->pobjGetAtrObject());
        return out;
    }
    int Mark(JnObj* pTriple) { return QT(pTriple)->iGetFlag(); }
    // The Number object of a name, made once.
    JnObj* Num(const std::string& strName)
    {
        JnObj*& p = m_numbers[strName];
        if (!p) p = NewObj(strName.c_str(), pk_TYPE_Number);
        EXPECT_TRUE(p) << strName;
        return p;
    }
    // A field of a type, with a length and decimals when they are given.
    JnObj* TypedFld(const char* pszName, const char* pszType, const char* pszLength = nullptr,
                    const char* pszDecimals = nullptr)
    {
        JnObj* p = Fld(pszName);
        T(p, pk_VERB_FldTypeSys, Sys(pszType));
        if (pszLength) T(p, pk_VERB_FldLengthNbr, Num(pszLength));
        if (pszDecimals) T(p, pk_VERB_FldDecimalNbr, Num(pszDecimals));
        return p;
    }

    std::unique_ptr<RyQueryStoreClient> m_pClient;
    std::map<std::string, JnObj*> m_system;
    std::map<std::string, JnObj*> m_numbers;
};
