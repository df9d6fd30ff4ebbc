// The action diagram query hierarchy: fields compared by type, shape and hierarchy, arrays
// under the replacement limit, inheritance limits, object references with indirections; and
// the lists of an object's effective properties.
#include "testsupport/model_fixture.h"

#include "repository/query/jnadqryhier.h"
#include "repository/query/jnqryobj.h"
#include "repository/query/jnqrysto.h"
#include "repository/query/ryquerystoremgr.h"

#include "platform/ryutil/jncontainer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// Builds small fields in a model and compares them in pairs through JnADQueryHierarchy, which
// answers separately for type, shape, hierarchy and whether the pair can match. Field() and
// Value() write the model first; Compare() then takes a new store client and reads the result, so
// a triple added between two comparisons counts for the second. The fixture holds one client at a
// time, so questions to a hierarchy belong before the next Compare() or Fresh(). The last test
// leaves comparisons aside and checks the lists of effective properties.
class QueryHierarchyTest : public StoreModelTest {
protected:
    void TearDown() override
    {
        // The client goes while the model still stands, because its query objects stand for
        // objects of the model.
        m_pClient.reset();
        StoreModelTest::TearDown();
    }
    JnQrySto* Fresh()
    {
        // The new client is constructed before the assignment destroys the previous one. The
        // caller gets a plain pointer; m_pClient keeps the client behind it until the next call or
        // TearDown.
        m_pClient = std::make_unique<RyQueryStoreClient>(0);
        return m_pClient->GetQueryStore();
    }
    // A field with the properties given (null or "" for none).
    JnObj* Field(const char* pszName, const char* pszType, const char* pszLength, const char* pszDecimals)
    {
        JnObj* pField = NewObj(pszName, pk_TYPE_Field);
        EXPECT_TRUE(pField);
        const struct {
            const char* pszValue;
            JnVerb* pVerb;
            JnObjType* pType;
        } aProps[] = {{pszType, pk_VERB_FldTypeSys, pk_TYPE_System},
                      {pszLength, pk_VERB_FldLengthNbr, pk_TYPE_Number},
                      {pszDecimals, pk_VERB_FldDecimalNbr, pk_TYPE_Number}};
        for (const auto& p : aProps) {
            // A null or empty value makes no triple at all, which leaves room for an inherited
            // one: Field("A", "", "", "2") gets only its decimals.
            if (p.pszValue && *p.pszValue) {
                EXPECT_TRUE(NewTrp(pField, p.pVerb, Value(p.pType, p.pszValue)));
            }
        }
        return pField;
    }
    // The one object of a constant type with the name.
    JnObj* Value(JnObjType* pType, const char* pszName)
    {
        // Looking first lets two fields of length 10 point to the same Number object.
        if (JnObj* p = pType->FindObject(pszName, nullptr, nullptr, -1, 0, 0)) return p;
        return NewObj(pszName, pType);
    }
    // The order of the sides matters: under the default limit an array against a plain field
    // agrees in type, and the same pair swapped does not.
    std::unique_ptr<JnADQueryHierarchy> Compare(JnObj* p1, JnObj* p2, InheritanceLimit eLimit = InhLimit_Assignments,
                                                int fIndexed1 = 0, int fIndexed2 = 0)
    {
        return std::make_unique<JnADQueryHierarchy>(eLimit, Fresh(), p1, p2, fIndexed1, fIndexed2);
    }

    std::unique_ptr<RyQueryStoreClient> m_pClient;
};

TEST_F(QueryHierarchyTest, TheSameFieldMatchesWhateverItsProperties)
{
    JnObj* pA = Field("A", "Numeric", "7", "2");
    auto h = Compare(pA, pA);
    ASSERT_TRUE(h->fElementsOK());
    EXPECT_TRUE(h->fTypeMatch() && h->fShapeMatch() && h->fHierMatch() && h->fCanMatch());
    // An attribute of the field stands for it.
    JnObj* pAtr = NewObj("AT", pk_TYPE_Attribute, pA);
    ASSERT_TRUE(pAtr);
    // The hierarchy is a temporary that lives to the end of the statement, long enough for one
    // question.
    EXPECT_TRUE(Compare(pAtr, pA)->fCanMatch());
}

TEST_F(QueryHierarchyTest, TypesLengthsAndDecimalsDecideTypeAndShape)
{
    struct Side {
        const char* pszType;
        const char* pszLength;
        const char* pszDecimals;
    };
    // How the rows decide: no type agrees with Character, lengths 10 and 12 keep the type but lose
    // the shape, and decimals 2 against none lose it for Numeric and for untyped fields. Decimals
    // 0 equal none, and for Character 2 against 3 makes no difference.
    struct Case {
        Side a, b;
        bool fType, fShape;
    } aCases[] = {
        {{"", "10", ""}, {"Character", "10", ""}, true, true},
        {{"Character", "10", ""}, {"Character", "12", ""}, true, false},
        {{"Numeric", "7", "2"}, {"Numeric", "7", ""}, true, false},
        {{"", "7", "2"}, {"", "7", ""}, true, false},
        {{"Numeric", "7", "0"}, {"Numeric", "7", ""}, true, true},
        {{"Numeric", "7", "2"}, {"Numeric", "7", "2"}, true, true},
        {{"Character", "7", "2"}, {"Character", "7", "3"}, true, true},
        {{"Numeric", "7", ""}, {"Character", "7", ""}, false, false},
    };
    int n = 0;
    for (const Case& c : aCases) {
        // All rows share one model, so the row number keeps the names apart: A1 and B1 up to A8
        // and B8.
        std::string s = std::to_string(++n);
        JnObj* pA = Field(("A" + s).c_str(), c.a.pszType, c.a.pszLength, c.a.pszDecimals);
        JnObj* pB = Field(("B" + s).c_str(), c.b.pszType, c.b.pszLength, c.b.pszDecimals);
        auto h = Compare(pA, pB);
        EXPECT_EQ(h->fTypeMatch() != 0, c.fType) << n;
        EXPECT_EQ(h->fShapeMatch() != 0, c.fShape) << n;
        // Unrelated fields share no ancestor.
        EXPECT_FALSE(h->fHierMatch()) << n;
        // Equal type and shape are not enough: the row with 7 and 2 on both sides has both and
        // still cannot match.
        EXPECT_FALSE(h->fCanMatch()) << n;
    }
}

TEST_F(QueryHierarchyTest, FieldsOfOneAncestryMatchByHierarchy)
{
    JnObj* pBase = Field("Base", "Character", "10", "");
    JnObj* pA = Field("A", "", "", "");
    JnObj* pB = Field("B", "", "", "");
    ASSERT_TRUE(NewTrp(pA, pk_VERB_FldIsFld, pBase));
    ASSERT_TRUE(NewTrp(pB, pk_VERB_FldIsFld, pBase));
    // A and B state nothing themselves; their type and length come from Base.
    auto h = Compare(pA, pB);
    EXPECT_TRUE(h->fTypeMatch());
    EXPECT_TRUE(h->fHierMatch());
    EXPECT_TRUE(h->fCanMatch());
    // Query objects are compared by pointer, so the expected one is taken from the store of the
    // same hierarchy.
    EXPECT_EQ(h->GetElem1()->rkGetParentage().PeekHead(), h->GetQueryStore()->pkQueryReal(pBase));
    // A field whose limit is "All" is its own parentage.
    ASSERT_TRUE(NewTrp(pB, pk_VERB_FldLimitsSys, Value(pk_TYPE_System, "All")));
    auto limited = Compare(pA, pB);
    JnContainer<JnQryObj>& parentage = limited->GetElem2()->rkGetParentage();
    ASSERT_EQ(parentage.iGetLength(), 1);
    EXPECT_EQ(parentage.PeekHead(), limited->GetQueryStore()->pkQueryReal(pB));
    EXPECT_TRUE(limited->GetElem2()->fHasLimits());
    EXPECT_TRUE(limited->fIsLimited());
    // A still leads to Base while B now leads only to itself, so the common ancestor is gone.
    EXPECT_FALSE(limited->fHierMatch());
}

TEST_F(QueryHierarchyTest, UnderTheReplacementLimitAnArrayMatchesOnlyAnArrayOfItsSize)
{
    JnObj* pA = Field("A", "Character", "10", "");
    JnObj* pB = Field("B", "Character", "10", "");
    JnObj* pC = Field("C", "Character", "10", "");
    JnObj* pD = Field("D", "Character", "10", "");
    // The occurrence count belongs to its field.
    auto Occurs = [&](JnObj* pField, const char* pszCount) {
        // Unlike Value(), this makes a number scoped by the field, so the 5 of A and the 5 of C
        // are two objects that must agree by value.
        return NewTrp(pField, pk_VERB_FldOccursNbr, NewObj(pszCount, pk_TYPE_Number, pField)) != nullptr;
    };
    ASSERT_TRUE(Occurs(pA, "5"));
    ASSERT_TRUE(Occurs(pC, "5"));
    ASSERT_TRUE(Occurs(pD, "6"));
    EXPECT_FALSE(Compare(pA, pB, InhLimit_Replacement)->fTypeMatch());
    EXPECT_TRUE(Compare(pA, pB, InhLimit_Assignments)->fTypeMatch());
    // An indexed array is one element.
    EXPECT_TRUE(Compare(pA, pB, InhLimit_Replacement, 1, 0)->fTypeMatch());
    // The same pair as above with the array second: the limit that let it pass as the first side
    // does not help here.
    EXPECT_FALSE(Compare(pB, pA, InhLimit_Assignments)->fTypeMatch());
    EXPECT_TRUE(Compare(pA, pC, InhLimit_Replacement)->fShapeMatch());
    EXPECT_FALSE(Compare(pA, pD, InhLimit_Replacement)->fTypeMatch());
}

TEST_F(QueryHierarchyTest, ObjectReferencesAgreeByTargetAndIndirection)
{
    JnObj* pTarget = Field("T", "Character", "4", "");
    auto Ref = [&](const char* pszName, const char* pszIndirection) {
        JnObj* pField = Field(pszName, "Object", "", "");
        JnTriple* t = NewTrp(pField, pk_VERB_FldReferenceFld, pTarget);
        EXPECT_TRUE(t);
        // An empty string means no indirection triple; the test of t keeps a failed reference from
        // being used as a source.
        if (t && *pszIndirection) {
            // The indirection count hangs on the reference triple, not on the field.
            EXPECT_TRUE(NewTrp(t, pk_VERB_TrpIndirectionCntNbr, Value(pk_TYPE_Number, pszIndirection)));
        }
        return pField;
    };
    JnObj* pOne = Ref("R1", "1");
    JnObj* pTwo = Ref("R2", "2");
    JnObj* pTwoAgain = Ref("R3", "2");
    JnObj* pNone = Ref("R4", "");
    EXPECT_TRUE(Compare(pOne, pTwo)->fShapeMatch());
    EXPECT_TRUE(Compare(pOne, pTwo)->fCanMatch());
    EXPECT_TRUE(Compare(pTwo, pTwoAgain)->fShapeMatch());
    EXPECT_FALSE(Compare(pTwo, pNone)->fShapeMatch());
    EXPECT_FALSE(Compare(pTwo, pNone)->fCanMatch());
    // Agreement does not carry over: 1 goes with 2 and 1 goes with none, yet 2 does not go with
    // none.
    EXPECT_TRUE(Compare(pOne, pNone)->fShapeMatch());
}

TEST_F(QueryHierarchyTest, AnObjectsPropertiesAreItsEffectiveTriplesWithTargets)
{
    JnObj* pBase = Field("Base", "Character", "10", "");
    JnObj* pA = Field("A", "", "", "2");
    ASSERT_TRUE(NewTrp(pA, pk_VERB_FldIsFld, pBase));
    JnQrySto* pStore = Fresh();
    JnContainer<JnQryTrp> props;
    JNGetQryProps(pStore, pA, props);
    JnContainer<JnQryTrp> types;
    JnExtractQryProps(props, types, pk_VERB_FldTypeSys);
    ASSERT_EQ(types.iGetLength(), 1);
    EXPECT_TRUE(types.PeekHead()->fIsVirtual());
    // With a container of objects the extraction yields the targets, not the triples.
    JnContainer<JnQryObj> decimals;
    JnExtractQryProps(props, decimals, pk_VERB_FldDecimalNbr);
    ASSERT_EQ(decimals.iGetLength(), 1);
    EXPECT_EQ(std::string(decimals.PeekHead()->pszGetName()), "2");
    JnContainer<JnQryTrp> none;
    // A null object gives an empty list, whereas the null store below is expected to raise one
    // assertion.
    JNGetQryProps(pStore, nullptr, none);
    EXPECT_EQ(none.iGetLength(), 0);
    AssertRecorder rec;
    JNGetQryProps(nullptr, pA, none);
    ASSERT_EQ(rec.failures().size(), 1u);
    EXPECT_EQ(rec.failures()[0].strSource, "Src\\Query\\Qryprop");
    // The reported source name and line are part of the expectation, so a change to either in
    // JNGetQryProps must be followed here.
    EXPECT_EQ(rec.failures()[0].iLine, 32);
}
