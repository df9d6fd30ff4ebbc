// The lines of the view windows: view attribute rows with their flag bytes, precedence and
// collation, and join relation rows with their type and selection.
#include "repository/tests/view_fixture.h"

#include "repository/view/jndisplay.h"
#include "repository/view/jnvwjoin.h"

#include "platform/ryutil/jnlinkedlist.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {
// The text of a fixed column, trailing blanks cut.
std::string Column(const std::string& strLine, size_t iAt, size_t iWidth)
{
    std::string str = strLine.substr(iAt, iWidth);
    // For a column of blanks only, find_last_not_of gives npos, and npos + 1 wraps round to 0, so
    // the whole text is erased and "" comes back.
    str.erase(str.find_last_not_of(' ') + 1);
    return str;
}

// Expected texts are formed with the same mapping the dialogs use, so these checks follow the
// mapping when a dialog text changes.
std::string Gui(const char* pszSystem)
{
    RyString str;
    JnEntVw::MapSystemStringToGUIString(RyString(pszSystem), str);
    return str.c_str();
}
} // namespace

class ViewDisplayTest : public ViewModelTest {
protected:
    // The line of each attribute of the view, and of the relation of its first, in one list.
    std::vector<std::string> Lines(JnEntVw* pVw, std::vector<JnEntAtr*>& atrs)
    {
        JnContainer<JnEntAtr> c;
        pVw->iGetAttributes(c);
        atrs.assign(c.begin(), c.end());
        JnLinkedListHead<JnVwAtrDsp> rows;
        // The list holds bare pointers and owned keeps the rows alive. As owned is declared later
        // it is destroyed first, so the rows are taken out of the list before the function
        // returns.
        std::vector<std::unique_ptr<JnVwAtrDsp>> owned;
        for (JnEntAtr* a : atrs) rows.AddToTail(owned.emplace_back(std::make_unique<JnVwAtrDsp>(pVw, a)).get());
        std::vector<std::string> out;
        // The length is given explicitly because a flag byte can be 0, which would otherwise end
        // the string in the middle of the line.
        for (auto& p : owned) out.emplace_back(pszJnGetViewAttributeText(p.get(), 0), kJnViewAttributeLineLen);
        while (rows.pkFirst()) rows.Remove(rows.pkFirst());
        return out;
    }
};

// Amount is a key with precedence 2 and descending collation, OrderNo a key with neither, and the
// other fields are data. The three cases differ in the flag byte, the precedence and the collation
// column.
TEST_F(ViewDisplayTest, AViewAttributeLineCarriesItsFlagBytesAndIsReadInFull)
{
    MakeOrders();
    JnObj* pView = View(m_pOrder, "Named");
    T(pView, pk_VERB_VwOrderedSys, Sys("Selected"));
    JnTriple* pKey = T(pView, pk_VERB_VwKeyFld, m_pAmount);
    T(pKey, pk_VERB_TrpPrecedenceNbr, NewObj("2", pk_TYPE_Number));
    T(pKey, pk_VERB_TrpCollatesSys, Sys("Descending"));
    T(pView, pk_VERB_VwKeyFld, m_pOrderNo);
    JnEntVw* pVw = Vw(pView);
    ASSERT_TRUE(pVw);
    std::vector<JnEntAtr*> atrs;
    std::vector<std::string> lines = Lines(pVw, atrs);
    ASSERT_FALSE(lines.empty());
    bool fSawKey = false, fSawData = false;
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string& str = lines[i];
        // A tab stands right after each column: the field text fills 135 to 193 and its tab is at
        // 194; the collation fills 201 to 214 and its tab is at 215.
        for (size_t iTab : {59u, 119u, 134u, 194u, 200u, 215u}) ASSERT_EQ(str[iTab], '\t') << i;
        std::string strField = Column(str, 135, 59);
        char cIncluded = str[kJnViewAttributeFlagsAt], cKey = str[kJnViewAttributeFlagsAt + 1];
        // The flags are bytes with the values 0 and 1, not the digits '0' and '1'.
        EXPECT_EQ(cIncluded, 1) << strField;
        EXPECT_EQ(cKey, pVw->fIsKey(atrs[i]) ? 1 : 0) << strField;
        if (atrs[i]->pobjGetAtrObject() == m_pAmount) {
            fSawKey = true;
            // Precedence is set to the right in three places, so 2 reads as two blanks and the
            // digit. A key without a precedence shows three blanks.
            EXPECT_EQ(str.substr(197, 3), "  2");
            EXPECT_EQ(Column(str, 201, 14), Gui("Descending"));
        } else if (atrs[i]->pobjGetAtrObject() == m_pOrderNo) {
            EXPECT_EQ(str.substr(197, 3), "   ");
            EXPECT_EQ(Column(str, 201, 14), Gui("Ascending"));
        } else if (!pVw->fIsKey(atrs[i])) {
            fSawData = true;
            EXPECT_EQ(Column(str, 201, 14), "") << strField;
        }
    }
    // Makes sure the loop met both a key with its own collation and a data field; otherwise its
    // checks could pass without having run.
    EXPECT_TRUE(fSawKey && fSawData);
    // A relation row has neither flag, and counts as a key only with a key relation triple.
    JnVwAtrDsp relation(pVw, atrs[0]->pkGetRelation());
    std::string str(pszJnGetViewAttributeText(&relation, 0), kJnViewAttributeLineLen);
    EXPECT_EQ(str[kJnViewAttributeFlagsAt], 0);
    EXPECT_EQ(str[kJnViewAttributeFlagsAt + 1], 0);
    EXPECT_EQ(str[215], '\t');
}

// The seek hangs on the triple that gives Order its OrderNo, so only that key turns to
// "Descending"; CustNo, which comes through the owner, stays "Ascending".
TEST_F(ViewDisplayTest, UnderThePrimaryIndexASeekOfThePreviousTurnsTheDefaultCollation)
{
    MakeOrders();
    T(m_pKnown, pk_VERB_TrpSeekSys, Sys("Previous"));
    JnEntVw* pVw = Vw(View(m_pOrder));
    ASSERT_TRUE(pVw);
    JnContainer<JnEntAtr> c;
    pVw->iGetAttributes(c);
    for (JnEntAtr* a : c) {
        if (!pVw->fIsKey(a)) continue;
        JnVwAtrDsp row(pVw, a);
        // The relation's triple is traced to its base before it is compared, since m_pKnown is the
        // triple as made in the model.
        bool fSeeksBack = a->pkGetRelation()->pkGetRelationTriple()->pobjGetBaseReal() == m_pKnown;
        EXPECT_STREQ(row.pszGetCollTxt(nullptr), fSeeksBack ? "Descending" : "Ascending") << a->pszGetName();
    }
}

TEST_F(ViewDisplayTest, AJoinRelationLineShowsTheRelationItsTypeAndSelection)
{
    MakeOrders();
    JnObj* pView = View(m_pOrder, "Joined");
    JnObj* pSet = NewObj("Cheap", pk_TYPE_Set, m_pProduct);
    ASSERT_TRUE(pSet);
    // The join names the reference triple, and its type and selection hang on the join triple in
    // turn, so they apply to this join and not to the reference.
    JnTriple* pJoin = T(pView, pk_VERB_VwJoinTrp, m_pRefers);
    T(pJoin, pk_VERB_TrpTypeSys, Sys("Inner"));
    T(pJoin, pk_VERB_TrpDependingSet, pSet);
    JnEntVw* pVw = Vw(pView);
    ASSERT_TRUE(pVw);
    JnVwJoinRel* pJoinRel = nullptr;
    for (JnVwJoinRel* p : pVw->rkGetJoinRelations())
        if (p->pkGetRelation()->pkGetRelationTriple()->pobjGetBaseReal() == m_pRefers) pJoinRel = p;
    ASSERT_TRUE(pJoinRel);
    JnVwJoinRelDsp row(pJoinRel);
    std::string str = pszJnGetViewJoinRelationText(&row, 0);
    // The string is built here without a length, so the full size also shows that no zero byte
    // cuts the line short. It must hold before the fixed positions are read.
    ASSERT_EQ(str.size(), static_cast<size_t>(kJnViewJoinRelationLineLen));
    for (size_t iTab : {59u, 119u, 129u, 189u, 249u}) EXPECT_EQ(str[iTab], '\t');
    std::string strRel = Column(str, 0, 59);
    EXPECT_EQ(strRel.rfind("Order ", 0), 0u) << strRel;
    EXPECT_NE(strRel.find("Product"), std::string::npos) << strRel;
    EXPECT_EQ(Column(str, 120, 9), "Inner");
    std::string strSelection = Column(str, 130, 59);
    EXPECT_NE(strSelection.find("Cheap"), std::string::npos) << strSelection;
    // The selection text appears in two columns, at 130 and at 190, and both must agree.
    EXPECT_EQ(Column(str, 190, 59), strSelection);
    // Other join types have their own text; a type outside them none.
    JnEntRel* pRel = pJoinRel->pkGetRelation();
    for (auto [e, pszText] :
         {std::pair{VwJoin_Left, "Left"}, std::pair{VwJoin_Full, "Full"}, std::pair{VwJoin_None, ""}}) {
        // A join relation made by hand from the same relation is enough to test the type text,
        // without a view for each join type.
        JnVwJoinRel loose(pRel, e);
        EXPECT_STREQ(JnVwJoinRelDsp(&loose).pszGetJoinTypeTxt(nullptr), pszText);
    }
}
