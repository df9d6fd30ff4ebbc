// The lines of the attribute and template rows of the expansion windows: fixed columns,
// repeated relations left blank, classes, templates with and without replacement, and the
// key and precedence of view attribute rows.
#include "repository/tests/entity_fixture.h"

#include "repository/view/jndisplay.h"
#include "repository/query/ryqrydata.h"
#include "repository/view/jnentvw.h"

#include "platform/ryutil/jnlinkedlist.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {
// The column texts of a line: the fields between its tabs, trailing blanks cut.
std::vector<std::string> Columns(const std::string& strLine)
{
    std::vector<std::string> out;
    size_t iStart = 0;
    for (size_t i = 0; i < strLine.size(); ++i) {
        if (strLine[i] != '\t') continue;
        std::string str = strLine.substr(iStart, i - iStart);
        str.erase(str.find_last_not_of(' ') + 1);
        out.push_back(str);
        iStart = i + 1;
    }
    return out;
}
} // namespace

class AttrDisplayTest : public EntityModelTest {
protected:
    // E owned by A (known by a) and referring to B (known by b, owned by A): E's refers-to
    // relation brings a shared with the owned-by key, then b as a foreign key.
    JnEnt* MakeOwnedAndReferring()
    {
        JnObj* pA = Ent("A");
        JnObj* pB = Ent("B");
        JnObj* pE = Ent("E");
        T(pA, pk_VERB_EntKnownFld, Fld("a"));
        T(pB, pk_VERB_EntKnownFld, Fld("b"));
        T(pB, pk_VERB_EntOwnedEnt, pA);
        T(pE, pk_VERB_EntOwnedEnt, pA);
        T(pE, pk_VERB_EntRefersEnt, pB);
        return Build(pE);
    }
    std::vector<std::string> Lines(JnEnt* pEnt)
    {
        JnLinkedListHead<JnEntAtrDsp> rows;
        std::vector<std::unique_ptr<JnEntAtrDsp>> owned;
        for (JnEntAtr* pAtr : Atrs(pEnt)) rows.AddToTail(owned.emplace_back(std::make_unique<JnEntAtrDsp>(pAtr)).get());
        std::vector<std::string> out;
        for (auto& p : owned) out.emplace_back(pszGetEntityAttributeText(p.get(), 0));
        while (rows.pkFirst()) rows.Remove(rows.pkFirst());
        return out;
    }
};

TEST_F(AttrDisplayTest, AnEntityAttributeLineHasFixedColumnsAndLeavesARepeatedRelationBlank)
{
    JnEnt* pEnt = MakeOwnedAndReferring();
    std::vector<std::string> lines = Lines(pEnt);
    ASSERT_EQ(lines.size(), 3u);
    for (const std::string& str : lines) {
        ASSERT_EQ(str.size(), static_cast<size_t>(kJnEntityAttributeLineLen));
        for (size_t iTab : {59u, 119u, 134u, 194u, 254u}) EXPECT_EQ(str[iTab], '\t') << str;
    }
    std::vector<std::string> owned = Columns(lines[0]);
    std::vector<std::string> shared = Columns(lines[1]);
    std::vector<std::string> foreign = Columns(lines[2]);
    ASSERT_EQ(owned.size(), 5u);
    EXPECT_EQ(owned[2], "Primary Key");
    EXPECT_EQ(owned[3], "a");
    EXPECT_NE(owned[0].find(" A"), std::string::npos) << owned[0];
    EXPECT_EQ(shared[2], "Shared Key");
    EXPECT_NE(shared[0].find(" B"), std::string::npos) << shared[0];
    EXPECT_EQ(shared[0], std::string(JnEntAtrDsp(Atrs(pEnt)[1]).pszGetRelTxt(nullptr, 59)));
    // The second row of the relation: no relationship or inheritance, and its own class.
    EXPECT_EQ(foreign, (std::vector<std::string>{"", "", "Foreign Key", "b", ""}));
    // The line is the application's shared buffer.
    EXPECT_EQ(pszGetEntityAttributeText(nullptr, 0), app.pWorkBuf);
}

TEST_F(AttrDisplayTest, TwoRowsOfOneClassInOneRelationShowTheClassOnce)
{
    JnObj* pA = Ent("A");
    JnObj* pE = Ent("E");
    T(pA, pk_VERB_EntKnownFld, Fld("k1"));
    T(pA, pk_VERB_EntKnownFld, Fld("k2"));
    T(pE, pk_VERB_EntRefersEnt, pA);
    std::vector<std::string> lines = Lines(Build(pE));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(Columns(lines[0])[2], "Foreign Key");
    EXPECT_EQ(Columns(lines[1]), (std::vector<std::string>{"", "", "", "k2", ""}));
    // A relation row of its own shows the relation and nothing else.
    JnEntAtrDsp relation(Atrs(Build(pE))[0]->pkGetRelation());
    std::vector<std::string> columns = Columns(pszGetEntityAttributeText(&relation, 0));
    EXPECT_FALSE(columns[0].empty());
    EXPECT_EQ(columns[2], "");
    EXPECT_EQ(columns[3], "");
}

TEST_F(AttrDisplayTest, ATemplateLineShowsItsReplacementInBothColumnsOrNone)
{
    JnObj* pT1 = Ent("Template1");
    JnObj* pT2 = Ent("Template2");
    JnObj* pF = Fld("Tmpl");
    JnObj* pBy = Ent("Replacement");
    JnEntTmpDsp first(Q(pT1), Q(pBy), 1);
    JnEntTmpDsp second(Q(pT2), nullptr, 2);
    JnEntTmpDsp third(Q(pF), nullptr, 3);
    JnLinkedListHead<JnEntTmpDsp> rows;
    for (JnEntTmpDsp* p : {&first, &second, &third}) rows.AddToTail(p);
    std::string strFirst = pszGetEntityTemplateText(&first, 0);
    ASSERT_EQ(strFirst.size(), static_cast<size_t>(kJnEntityTemplateLineLen));
    EXPECT_EQ(Columns(strFirst), (std::vector<std::string>{"Entity", "Template1", "Replacement", "Replacement"}));
    // The type is left blank under a template of the same type.
    EXPECT_EQ(Columns(pszGetEntityTemplateText(&second, 0)), (std::vector<std::string>{"", "Template2", "", ""}));
    EXPECT_EQ(Columns(pszGetEntityTemplateText(&third, 0))[0], "Field");
    EXPECT_EQ(second.iGetRank(), 2);
    while (rows.pkFirst()) rows.Remove(rows.pkFirst());
}

TEST_F(AttrDisplayTest, AViewAttributeRowIsAKeyWhenTheViewKeysItsAttribute)
{
    JnObj* pOrder = Ent("Order");
    JnObj* pOrderNo = Fld("OrderNo");
    JnObj* pAmount = Fld("Amount");
    T(pOrder, pk_VERB_EntKnownFld, pOrderNo);
    T(pOrder, pk_VERB_EntHasFld, pAmount);
    JnObj* pView = NewObj("V", pk_TYPE_View, pOrder);
    ASSERT_TRUE(pView);
    JnEntVw* pVw = RyQryData::GetJnEntVw(Q(pView), 0);
    ASSERT_TRUE(pVw);
    JnContainer<JnEntAtr> attributes;
    pVw->iGetAttributes(attributes);
    JnEntAtr* pKey = nullptr;
    JnEntAtr* pData = nullptr;
    for (JnEntAtr* p : attributes) (p->pobjGetAtrObject() == pOrderNo ? pKey : pData) = p;
    ASSERT_TRUE(pKey && pData);
    JnVwAtrDsp key(pVw, pKey);
    JnVwAtrDsp data(pVw, pData);
    JnVwAtrDsp relation(pVw, pData->pkGetRelation());
    EXPECT_TRUE(key.fIsKey());
    EXPECT_FALSE(data.fIsKey());
    // Under the primary index every relation row counts as a key.
    EXPECT_TRUE(relation.fIsKey());
    // Without key triples there is no precedence; a row that is no key has none either.
    char szBuf[256];
    EXPECT_STREQ(key.pszGetPrcTxt(szBuf), "");
    EXPECT_STREQ(data.pszGetPrcTxt(nullptr), "");
}
