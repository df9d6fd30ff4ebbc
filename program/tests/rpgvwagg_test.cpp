// The query commands of views whose columns group the records (GRPFLD, the aggregates mapped
// and GRPSLT for their selection), and the join fields of an order file whose foreign key
// has a name of its own.
#include "program/tests/ddsvw_fixture.h"

#include "program/gen/rpggen/jnrpgvw.h"

#include "repository/metadata/jnknowntypes.h"
#include "repository/object/jntriple.h"

#include <string>
#include <vector>

namespace {
// The text of the keyword: from " NAME(" to its closing parenthesis, apostrophes' contents
// skipped; empty when the command has no such keyword.
std::string Keyword(const std::string& strCommand, const std::string& strName)
{
    const size_t i = strCommand.find(" " + strName + "(");
    if (i == std::string::npos) return "";
    int iDepth = 0;
    int fQuoted = 0;
    for (size_t j = i + strName.size() + 1; j < strCommand.size(); ++j) {
        const char c = strCommand[j];
        if (c == '\'') fQuoted = !fQuoted;
        if (fQuoted) continue;
        if (c == '(') ++iDepth;
        if (c == ')' && --iDepth == 0) return strCommand.substr(i + 1, j - i);
    }
    return "";
}
} // namespace

class RpgViewGroupTest : public DdsViewTest {
protected:
    // An aggregate field of the entity computing the function over the field (none for Count).
    JnObj* Aggregate(JnObj* pEntity, const char* pszName, const char* pszImpl, const char* pszComputes, JnObj* pUsing)
    {
        JnObj* pField = Named(Field(pszName, "Numeric", "9"), pszImpl);
        JnTriple* pTriple = ModelObjects::Trp(pEntity, pk_VERB_EntAggregatedFld, pField);
        ModelObjects::Trp(pTriple, pk_VERB_TrpComputesSys, Sys(pszComputes));
        if (pUsing) ModelObjects::Trp(pTriple, pk_VERB_TrpUsingFld, pUsing);
        return pField;
    }
};

TEST_F(RpgViewGroupTest, AViewWithAggregatesGroupsByItsOtherColumnsAndSelectsTheGroups)
{
    Model();
    // The orders counted and their highest number, by status; only the open ones.
    Aggregate(m_pOrder, "Order Count", "ORDCNT", "Count", nullptr);
    Aggregate(m_pOrder, "Highest Order", "ORDMAX", "Maximum", m_pOrderNo);
    Aggregate(m_pOrder, "Order Sum", "ORDSUM", "Sum", m_pOrderNo);
    JnObj* pOpen = ModelObjects::Obj("Open", pk_TYPE_State, m_pStatus);
    ModelObjects::Trp(pOpen, pk_VERB_SteIsEQVal, Literal(m_pStatus, "Open Value", "O"));
    JnObj* pOpenSet = ModelObjects::Obj("Open Orders", pk_TYPE_Set, m_pOrder);
    ModelObjects::Trp(pOpenSet, pk_VERB_SetIsSte, pOpen);
    JnObj* pView = View(m_pOrder, "Orders By Status", "ORDGRP", {m_pStatus});
    ModelObjects::Trp(pView, pk_VERB_VwContainsSys, Sys("Nondropped"));
    ModelObjects::Trp(pView, pk_VERB_VwSelectsSet, pOpenSet);

    JnRPGVwGnr gnr(pView, nullptr);
    ASSERT_TRUE(gnr.fNeedsQuery());
    const std::string strOpn = gnr.rkGetOpnQryF().c_str();
    // The plain columns mapped first, then the aggregates over the mapped number.
    EXPECT_EQ(Keyword(strOpn, "MAPFLD"), "MAPFLD((CUSCDE '1/CUSCDE')(ORDSTS '1/ORDSTS')(ORDNO '1/ORDNO')(ORDCNT "
                                         "'%COUNT')(ORDMAX '%MAX(*MAPFLD/ORDNO)')(ORDSUM '%SUM(*MAPFLD/ORDNO)'))")
        << strOpn;
    // Grouped by every column that is no aggregate, and the selection is of the groups.
    EXPECT_EQ(Keyword(strOpn, "GRPFLD"), "GRPFLD((1/CUSCDE)(1/ORDSTS)(1/ORDNO))") << strOpn;
    EXPECT_EQ(Keyword(strOpn, "GRPSLT"), "GRPSLT('((1/ORDSTS *EQ \"O\"))')") << strOpn;
    EXPECT_NE(strOpn.find(") GRPFLD(("), std::string::npos) << "GRPFLD follows MAPFLD";
    EXPECT_EQ(Keyword(strOpn, "QRYSLT"), "") << strOpn;
    EXPECT_TRUE(Messages("E-").empty());
}

TEST_F(RpgViewGroupTest, AnInnerJoinComparesTheOrdersForeignKeyWithTheCustomersKey)
{
    Model();
    // The order file holds its customer's code as ORDCUS.
    JnObj* pOrderCustomer = Named(ModelObjects::Obj("Order Customer", pk_TYPE_Field), "ORDCUS");
    ModelObjects::Trp(pOrderCustomer, pk_VERB_FldIsFld, m_pCode);
    ModelObjects::Trp(ModelObjects::Trp(m_pRefers, pk_VERB_TrpAttributeFld, m_pCode), pk_VERB_TrpOverriddenAtrFld,
                      pOrderCustomer);
    ModelObjects::Trp(m_pRefers, pk_VERB_TrpVirtualFld, m_pName);
    JnObj* pView = View(m_pOrder, "Orders With Names", "ORDNAM", {m_pName, m_pOrderNo});
    ModelObjects::Trp(ModelObjects::Trp(pView, pk_VERB_VwJoinTrp, m_pRefers), pk_VERB_TrpTypeSys, Sys("Inner"));

    JnRPGVwGnr gnr(pView, nullptr);
    ASSERT_TRUE(gnr.fNeedsQuery());
    const std::string strOpn = gnr.rkGetOpnQryF().c_str();
    EXPECT_EQ(Keyword(strOpn, "FILE"), "FILE((ORDPF)(CUSTPF))") << strOpn;
    EXPECT_EQ(Keyword(strOpn, "JDFTVAL"), "JDFTVAL(*NO)") << strOpn;
    // The order's foreign key in its file (1) against the customer's key in its file (2).
    EXPECT_EQ(Keyword(strOpn, "JFLD"), "JFLD((1/ORDCUS 2/CUSCDE))") << strOpn;
    EXPECT_NE(strOpn.find("(ORDCUS '1/ORDCUS')"), std::string::npos) << strOpn;
    EXPECT_TRUE(Messages("E-").empty());
}
