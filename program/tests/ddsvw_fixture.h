// The model of the DDS view tests: Customer and Order with DDS physical files, views of them
// with their records and keys, values with literals, and the generation of a view's file.
#pragma once

#include "program/tests/dbgen_fixture.h"

#include "program/gen/base/dbfile/jndbfgnr.h"
#include "program/gen/dbgen/jndbfile.h"

#include "repository/metadata/jnknowntypes.h"
#include "repository/object/jntriple.h"
#include "repository/property/jnlargeprop.h"

#include <cstring>
#include <string>
#include <vector>

class DdsViewTest : public DbfModelTest {
protected:
    // Customer (known by Customer Code, with a name and a credit limit) and Order (known by
    // Order Number, with a status, referring to Customer and showing its name), each with a
    // DDS physical file; the fields' DDS names given.
    void Model()
    {
        Options("DDSView", {{"sourcedir", "src/dds"}, {"sourceext", "dds"}});
        m_pCustomer = ModelObjects::Obj("Customer", pk_TYPE_Entity);
        m_pOrder = ModelObjects::Obj("Order", pk_TYPE_Entity);
        m_pCode = Named(Field("Customer Code", "Character", "6"), "CUSCDE");
        m_pName = Named(Field("Customer Name", "Character", "30"), "CUSNAM");
        m_pLimit = Named(Field("Credit Limit", "Numeric", "9", "2"), "CUSLIM");
        m_pOrderNo = Named(Field("Order Number", "Numeric", "8"), "ORDNO");
        m_pStatus = Named(Field("Order Status", "Character", "1"), "ORDSTS");
        ModelObjects::Trp(m_pCustomer, pk_VERB_EntKnownFld, m_pCode);
        ModelObjects::Trp(m_pCustomer, pk_VERB_EntHasFld, m_pName);
        ModelObjects::Trp(m_pCustomer, pk_VERB_EntHasFld, m_pLimit);
        ModelObjects::Trp(m_pOrder, pk_VERB_EntKnownFld, m_pOrderNo);
        ModelObjects::Trp(m_pOrder, pk_VERB_EntHasFld, m_pStatus);
        m_pRefers = ModelObjects::Trp(m_pOrder, pk_VERB_EntRefersEnt, m_pCustomer);
        Table(m_pCustomer, "Customer File", "DDS", "CUSTPF");
        Table(m_pOrder, "Order File", "DDS", "ORDPF");
    }
    static JnObj* Named(JnObj* pField, const char* pszName)
    {
        ModelObjects::Trp(pField, pk_VERB_FldImplNme, ModelObjects::Obj(pszName, pk_TYPE_Name));
        return pField;
    }
    // A DDS view of the entity, its record named, keyed by the fields in the order given (or
    // ordered as named).
    JnObj* View(JnObj* pEntity, const char* pszName, const char* pszFile, std::vector<JnObj*> keys,
                const char* pszOrdered = nullptr)
    {
        JnObj* pView = ModelObjects::Obj(pszName, pk_TYPE_View, pEntity);
        ModelObjects::Trp(pView, pk_VERB_VwLanguageSys, Sys("DDS"));
        ModelObjects::Trp(pView, pk_VERB_VwTypeSys, Sys("Real"));
        JnObj* pFile = ModelObjects::Obj(pszFile, pk_TYPE_Name);
        ModelObjects::Trp(pView, pk_VERB_VwFileNme, pFile);
        ModelObjects::Trp(pView, pk_VERB_VwImplNme, pFile);
        ModelObjects::Trp(pView, pk_VERB_VwRecordNme,
                          ModelObjects::Obj((std::string(pszFile) + "R").c_str(), pk_TYPE_Name));
        ModelObjects::Trp(pView, pk_VERB_VwOrderedSys,
                          Sys(pszOrdered     ? pszOrdered
                              : keys.empty() ? "Unkeyed"
                                             : "Selected"));
        for (size_t i = 0; i < keys.size(); ++i)
            m_keyTriples.push_back(ModelObjects::Trp(ModelObjects::Trp(pView, pk_VERB_VwKeyFld, keys[i]),
                                                     pk_VERB_TrpPrecedenceNbr,
                                                     ModelObjects::Obj(std::to_string(i + 1).c_str(), pk_TYPE_Number)));
        return pView;
    }
    // A value of the field with its literal.
    JnObj* Literal(JnObj* pField, const char* pszName, const char* pszLiteral)
    {
        JnObj* pValue = ModelObjects::Obj(pszName, pk_TYPE_Value, pField);
        JnLargeProperty* pText = pValue ? pValue->pkGetLargeProperty(LP_VALUE) : nullptr;
        EXPECT_TRUE(pText && pText->fSetText(pszLiteral, static_cast<LONG>(std::strlen(pszLiteral))));
        return pValue;
    }
    std::string Generate(JnObj* pView, const char* pszFile)
    {
        EXPECT_EQ(fGenerateDbFile(pView), 1) << pszFile << [&] {
            std::string str;
            for (const std::string& s : Messages("")) str += s + "\n";
            return str;
        }();
        return ReadFileBytes(Src() + "/dds/" + pszFile);
    }

    JnObj* m_pCustomer = nullptr;
    JnObj* m_pOrder = nullptr;
    JnObj* m_pCode = nullptr;
    JnObj* m_pName = nullptr;
    JnObj* m_pLimit = nullptr;
    JnObj* m_pOrderNo = nullptr;
    JnObj* m_pStatus = nullptr;
    JnTriple* m_pRefers = nullptr;
    std::vector<JnTriple*> m_keyTriples;
};
