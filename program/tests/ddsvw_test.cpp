// DDS logical files of views: the create command line, the file keywords, the physical files
// a view refers to and their joins, the field list, key fields and select/omit rules, each
// checked against its golden file and the DDS columns.
#include "program/tests/ddsvw_fixture.h"
#include "hostagent/check/hostfilecheck.h"

#include "program/gen/base/dbfile/jndbfgnr.h"
#include "program/gen/dbgen/jndbfile.h"
#include "program/gen/base/dbfile/jnddsvw.h"
#include "program/gen/base/dbfile/jngensym.h"

#include "repository/metadata/jnknowntypes.h"
#include "repository/object/jntriple.h"
#include "repository/property/jnlargeprop.h"
#include "platform/ryutil/rytextlines.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {
// A generated file beside its golden file: the lines after the header.
void ExpectGolden(const std::string& strFile, const char* pszGolden)
{
    // The golden text holds just the lines after the header, so it is compared with the generated
    // file once AfterHeader has cut the same part away.
    const std::string strGolden = ReadFileBytes(std::string(TARN_DBGEN_GOLDEN) + "/" + pszGolden);
    // An empty golden text fails here by itself and prints the generated lines, so two empty texts
    // cannot compare equal and pass.
    EXPECT_FALSE(strGolden.empty()) << pszGolden << "\n" << JoinLines(AfterHeader(strFile, "     A* "));
    EXPECT_EQ(JoinLines(AfterHeader(strFile, "     A* ")), strGolden) << pszGolden;
}

// The columns of a logical file (hostfilecheck.h).
void ExpectLogicalColumns(const std::string& strFile)
{
    // The check returns its findings as strings, and an empty vector is a pass. Comparing vectors,
    // rather than testing for emptiness, prints the findings when it fails.
    EXPECT_EQ(CheckDdsSource(strFile, 1), std::vector<std::string>()) << strFile;
}
} // namespace

TEST_F(DdsViewTest, AViewOverOneTableWithTwoKeysOneDescendingIsTheGoldenFile)
{
    Model();
    // The list order is the key order: View gives the limit precedence 1 and the code precedence
    // 2, so CUSLIM must come before CUSCDE. The collation set below hangs on the key triple, not
    // on the view or the field, so it touches this one key.
    JnObj* pView = View(m_pCustomer, "Customers By Limit", "CUSTLF", {m_pLimit, m_pCode});
    // The limit collates descending.
    for (JnTriple* p = pView->pkGetTriples(); p; p = p->pkNext())
        if (p->pkGetVerb() == pk_VERB_VwKeyFld && p->pobjGetTarget() == m_pLimit)
            ModelObjects::Trp(p, pk_VERB_TrpCollatesSys, Sys("Descending"));
    const std::string strFile = Generate(pView, "CUSTLF.dds");
    ExpectGolden(strFile, "custlf.dds");
    ExpectLogicalColumns(strFile);

    // The RPG generator's names are the file's: prepared once, the same symbols each time.
    JnDDSVwGnr gnr(pView);
    // The vectors hold pointers, so comparing keys with again asks for the same symbol objects,
    // not merely for equal names.
    std::vector<JnGenSym*> keys, again, fields;
    gnr.GetKeySymbols(keys);
    gnr.GetKeySymbols(again);
    gnr.GetFieldSymbols(fields);
    // Three symbols are the record name followed by the two keys. The record name is the file name
    // with R added by View, CUSTLF giving CUSTLFR. The assertion stops the test before the
    // indexing below could run past a shorter vector.
    ASSERT_EQ(keys.size(), 3u);
    EXPECT_EQ(keys, again);
    EXPECT_STREQ(keys[0]->pszGetName(), "CUSTLFR");
    EXPECT_STREQ(keys[1]->pszGetName(), "CUSLIM");
    EXPECT_STREQ(keys[2]->pszGetName(), "CUSCDE");
    // Four symbols are the record and Customer's three fields: code, name and limit. The record
    // symbol is shared with the key list.
    ASSERT_EQ(fields.size(), 4u);
    EXPECT_EQ(fields[0], keys[0]);
}

TEST_F(DdsViewTest, SelectAndOmitSetsBecomeRulesOfComparisons)
{
    Model();
    // Open: the status O or H; in range: a limit from 100 to 5000; O'Brien's omitted.
    JnObj* pOpen = ModelObjects::Obj("Open", pk_TYPE_State, m_pStatus);
    // Two may-values on one state are alternatives, so they have to end up as separate select
    // rules, while the two bounds of the range below both restrict the same state.
    ModelObjects::Trp(pOpen, pk_VERB_SteMayEQVal, Literal(m_pStatus, "Open Value", "O"));
    ModelObjects::Trp(pOpen, pk_VERB_SteMayEQVal, Literal(m_pStatus, "Held Value", "H"));
    JnObj* pInRange = ModelObjects::Obj("In Range", pk_TYPE_State, m_pLimit);
    ModelObjects::Trp(pInRange, pk_VERB_SteIsGEVal, Literal(m_pLimit, "Low", "100"));
    ModelObjects::Trp(pInRange, pk_VERB_SteIsLEVal, Literal(m_pLimit, "High", "5000"));
    JnObj* pObrien = ModelObjects::Obj("Is O'Brien", pk_TYPE_State, m_pName);
    // The literal contains an apostrophe, the character that also delimits character literals in
    // DDS. The golden file fixes how it is written.
    ModelObjects::Trp(pObrien, pk_VERB_SteIsEQVal, Literal(m_pName, "O'Brien", "O'Brien"));
    JnObj* pRange = ModelObjects::Obj("Good Credit", pk_TYPE_Set, m_pCustomer);
    // A view does not name a state directly: it selects or omits a set, the set names the state,
    // and the state names the value whose literal is compared.
    ModelObjects::Trp(pRange, pk_VERB_SetIsSte, pInRange);
    JnObj* pNamed = ModelObjects::Obj("O'Briens", pk_TYPE_Set, m_pCustomer);
    ModelObjects::Trp(pNamed, pk_VERB_SetIsSte, pObrien);
    JnObj* pView = View(m_pCustomer, "Good Customers", "GOODLF", {m_pCode});
    ModelObjects::Trp(pView, pk_VERB_VwSelectsSet, pRange);
    ModelObjects::Trp(pView, pk_VERB_VwOmitsSet, pNamed);
    const std::string strFile = Generate(pView, "GOODLF.dds");
    ExpectGolden(strFile, "goodlf.dds");
    ExpectLogicalColumns(strFile);

    // The status is a field of Order, so this state needs a set and a view of Order and cannot
    // join the Customer view above.
    JnObj* pSetOpen = ModelObjects::Obj("Open Orders", pk_TYPE_Set, m_pOrder);
    ModelObjects::Trp(pSetOpen, pk_VERB_SetIsSte, pOpen);
    JnObj* pOrders = View(m_pOrder, "Open Orders View", "OPENLF", {m_pOrderNo});
    ModelObjects::Trp(pOrders, pk_VERB_VwSelectsSet, pSetOpen);
    const std::string strOrders = Generate(pOrders, "OPENLF.dds");
    // Two may-values: two select rules of one comparison each.
    EXPECT_NE(strOrders.find("     A          S ORDSTS                    COMP( EQ 'O' )\n"
                             "     A          S ORDSTS                    COMP( EQ 'H' )\n"),
              std::string::npos)
        << strOrders;
    ExpectLogicalColumns(strOrders);
}

TEST_F(DdsViewTest, AnUnkeyedStaticSelectionBecomesDynamicWithAWarning)
{
    Model();
    JnObj* pBig = ModelObjects::Obj("Big", pk_TYPE_State, m_pLimit);
    ModelObjects::Trp(pBig, pk_VERB_SteIsGTVal, Literal(m_pLimit, "Twelve", "12"));
    JnObj* pSet = ModelObjects::Obj("Big Customers", pk_TYPE_Set, m_pCustomer);
    ModelObjects::Trp(pSet, pk_VERB_SetIsSte, pBig);
    // An empty key list makes View mark the view as Unkeyed.
    JnObj* pView = View(m_pCustomer, "Big View", "BIGLF", {});
    ModelObjects::Trp(pView, pk_VERB_VwSelectionSys, Sys("Static"));
    ModelObjects::Trp(pView, pk_VERB_VwSelectsSet, pSet);
    const std::string strFile = Generate(pView, "BIGLF.dds");
    // Static selection was asked for, yet the file must carry DYNSLT, and the single warning below
    // reports the change.
    EXPECT_NE(strFile.find("     A                                      DYNSLT\n"), std::string::npos) << strFile;
    // The numeric literal stands without quotes, as GT 12, whereas the character status is written
    // as EQ 'O'.
    EXPECT_NE(strFile.find("     A          S CUSLIM                    COMP( GT 12 )\n"), std::string::npos)
        << strFile;
    EXPECT_EQ(Messages("W-DDS-1289").size(), 1u);
    EXPECT_EQ(strFile.find("     A          K "), std::string::npos);
    ExpectLogicalColumns(strFile);
}

TEST_F(DdsViewTest, AViewWithALeftJoinRefersToBothFilesAndJoinsThem)
{
    Model();
    // The virtual field makes Order show the name, which is stored in Customer's file. The view
    // states no join of its own, so this also covers the join type used by default.
    ModelObjects::Trp(m_pRefers, pk_VERB_TrpVirtualFld, m_pName);
    JnObj* pView = View(m_pOrder, "Orders With Names", "ORDNAMLF", {m_pOrderNo});
    const std::string strFile = Generate(pView, "ORDNAMLF.dds");
    ExpectGolden(strFile, "ordnamlf.dds");
    ExpectLogicalColumns(strFile);
}

TEST_F(DdsViewTest, AJoinDdsCannotShowWritesNoFileAndAnInnerJoinHasNoDefaultValues)
{
    Model();
    ModelObjects::Trp(m_pRefers, pk_VERB_TrpVirtualFld, m_pName);
    JnObj* pFull = View(m_pOrder, "Full Orders", "FULLLF", {m_pOrderNo});
    // The inner call adds the join to the view and returns its triple; the outer call hangs the
    // join type on that triple.
    ModelObjects::Trp(ModelObjects::Trp(pFull, pk_VERB_VwJoinTrp, m_pRefers), pk_VERB_TrpTypeSys, Sys("Full"));
    // The generator is called directly because Generate expects a result of 1.
    EXPECT_EQ(fGenerateDbFile(pFull), 0);
    ASSERT_EQ(Messages("E-DDS-1697").size(), 1u);
    EXPECT_NE(Messages("E-DDS-1697").front().find("Full Orders"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(Src() + "/dds/FULLLF.dds"));

    JnObj* pInner = View(m_pOrder, "Inner Orders", "INNERLF", {m_pOrderNo});
    ModelObjects::Trp(ModelObjects::Trp(pInner, pk_VERB_VwJoinTrp, m_pRefers), pk_VERB_TrpTypeSys, Sys("Inner"));
    const std::string strFile = Generate(pInner, "INNERLF.dds");
    // JDFTVAL supplies default values for a missing secondary record. An inner join drops such
    // rows, so the keyword has no place here.
    EXPECT_EQ(strFile.find("JDFTVAL"), std::string::npos) << strFile;
    EXPECT_NE(strFile.find("JFILE( ORDPF -\n"), std::string::npos) << strFile;
    // Both names are CUSCDE because Order's reference to Customer carries the field under the name
    // it has in Customer's file.
    EXPECT_NE(strFile.find("JFLD( CUSCDE CUSCDE )\n"), std::string::npos) << strFile;
    ExpectLogicalColumns(strFile);
}
