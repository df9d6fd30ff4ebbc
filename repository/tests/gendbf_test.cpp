// The database-file generation objects: a field's tree of components and arrays, its leaves,
// types and checks, copies that own what they copy, and fields that include themselves.
#include "repository/tests/entity_fixture.h"

#include "repository/genobj/jngendbf.h"

#include "resources/ids/genobj.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

class GenDbfTest : public EntityModelTest {
protected:
    // A field occurring as often as the number says; the model gives it its elements.
    JnObj* Occurring(const char* pszName, const char* pszCount, const char* pszType = "Character")
    {
        JnObj* pField = TypedFld(pszName, pszType, "4");
        JnObj* pNumber = NewObj(pszCount, pk_TYPE_Number, pField);
        EXPECT_TRUE(pNumber);
        T(pField, pk_VERB_FldOccursNbr, pNumber);
        return pField;
    }
    // An occurrence number of a field scoping element fields of the names given.
    JnObj* Number(const char* pszField, const char* pszCount, const std::vector<std::string>& elements)
    {
        JnObj* pNumber = NewObj(pszCount, pk_TYPE_Number, Fld(pszField));
        EXPECT_TRUE(pNumber);
        for (const std::string& str : elements) EXPECT_TRUE(NewObj(str.c_str(), pk_TYPE_Field, pNumber)) << str;
        return pNumber;
    }
    static std::vector<std::string> Names(JnContainer<JnGenDbfFld>& c)
    {
        std::vector<std::string> out;
        for (JnGenDbfFld* p : c) out.push_back(p->pkGetQueryObject()->pszGetName());
        return out;
    }
    static std::vector<std::string> Leaves(JnGenDbfFld& f)
    {
        JnContainer<JnGenDbfFld> leaves;
        f.iGetAtomicFields(leaves);
        return Names(leaves);
    }
};

TEST_F(GenDbfTest, AStructureWithAnOccurringComponentIsATreeOfComponentsAndElements)
{
    JnObj* pOrder = Fld("OrderRecord");
    T(pOrder, pk_VERB_FldIncludesFld, TypedFld("OrderNo", "Character", "8"));
    T(pOrder, pk_VERB_FldIncludesFld, Occurring("Lines", "3"));
    JnGenDbfFld record(pOrder, nullptr);
    EXPECT_EQ(record.fIncludesFields(), 2);
    EXPECT_FALSE(record.fIsArray());
    JnContainer<JnGenDbfFld> components;
    ASSERT_EQ(record.iGetIncludedFields(components), 2);
    EXPECT_EQ(Names(components), (std::vector<std::string>{"OrderNo", "Lines"}));
    JnGenDbfFld* pLines = components.PeekTail();
    ASSERT_TRUE(pLines->fIsArray());
    EXPECT_EQ(pLines->fIncludesFields(), 0);
    JnContainer<JnGenDbfFld> elements;
    ASSERT_EQ(pLines->pkGetArray()->iGetFieldElements(elements), 3);
    EXPECT_EQ(Names(elements), (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_EQ(Leaves(record), (std::vector<std::string>{"OrderNo", "1", "2", "3"}));
    // The leaves list is emptied first; a leaf is its own leaf.
    JnContainer<JnGenDbfFld> leaves;
    leaves.AddToTail(&record);
    EXPECT_EQ(components.PeekHead()->iGetAtomicFields(leaves), 1);
    EXPECT_EQ(leaves.PeekHead(), components.PeekHead());
    cb().messages.clear();
    EXPECT_TRUE(record.fCheckObject());
    EXPECT_TRUE(cb().messages.empty());
}

TEST_F(GenDbfTest, ArrayElementsAreKeptByCountAndSortedByNumber)
{
    struct Case {
        const char* pszCount;
        std::vector<std::string> elements;
        std::vector<std::string> kept;
    } aCases[] = {
        {"2", {"1", "2", "X"}, {"1", "2"}},
        {"3", {"1", "2", "X"}, {"X", "1", "2"}},
        {"2", {"2", "1"}, {"1", "2"}},
        {"0", {"1"}, {}},
        {"-1", {"1"}, {}},
    };
    int n = 0;
    for (const Case& c : aCases) {
        std::string strName = "A" + std::to_string(++n);
        JnGenDbfArr array(Number(strName.c_str(), c.pszCount, c.elements), nullptr);
        JnContainer<JnGenDbfFld> elements;
        EXPECT_EQ(array.iGetFieldElements(elements), static_cast<int>(c.kept.size())) << strName;
        EXPECT_EQ(Names(elements), c.kept) << strName;
        EXPECT_EQ(array.iGetArraySize(), static_cast<int>(c.kept.size())) << strName;
    }
}

TEST_F(GenDbfTest, AnArrayAnswersItsFirstElementsTypesOrCharacterWithoutElements)
{
    JnGenDbfFld numbers(Occurring("Amounts", "2", "Numeric"), nullptr);
    EXPECT_EQ(numbers.eGetFieldType(), FLD_NUMERIC);
    EXPECT_EQ(numbers.eGetFieldPCType(), numbers.pkGetArray()->eGetArrayPCType());
    JnContainer<JnGenDbfFld> elements;
    numbers.pkGetArray()->iGetFieldElements(elements);
    EXPECT_EQ(numbers.eGetFieldAS400Type(0), elements.PeekHead()->eGetFieldAS400Type(1));
    JnGenDbfArr empty(Number("Nothing", "0", {}), nullptr);
    EXPECT_EQ(empty.eGetArrayType(), FLD_CHARACTER);
    EXPECT_EQ(empty.eGetArrayPCType(), PC_CHARACTER);
    EXPECT_EQ(empty.eGetArrayAS400Type(), AS_CHARACTER);
    EXPECT_TRUE(empty.fCheckObject());
}

TEST_F(GenDbfTest, EveryComponentIsCheckedAndOneFailureFailsTheField)
{
    JnObj* pRecord = Fld("Flags");
    T(pRecord, pk_VERB_FldIncludesFld, TypedFld("First", "Boolean", "2"));
    T(pRecord, pk_VERB_FldIncludesFld, TypedFld("Second", "Boolean", "3"));
    T(pRecord, pk_VERB_FldIncludesFld, TypedFld("Fine", "Boolean", "1"));
    JnGenDbfFld record(pRecord, nullptr);
    cb().messages.clear();
    EXPECT_FALSE(record.fCheckObject());
    EXPECT_EQ(cb().MessageIds(), (std::vector<int>{kMsgBooleanLength, kMsgBooleanLength}));
    // An array is as good as its first element.
    JnObj* pArray = Occurring("Bits", "2");
    JnGenDbfFld bits(pArray, nullptr);
    EXPECT_TRUE(bits.fCheckObject());
}

TEST_F(GenDbfTest, AFieldThatIncludesItselfIsALeafWhereItComesAgain)
{
    JnObj* pSelf = Fld("Self");
    JnObj* pLeaf = TypedFld("Leaf", "Character", "2");
    T(pSelf, pk_VERB_FldIncludesFld, pLeaf);
    T(pSelf, pk_VERB_FldIncludesFld, pSelf);
    JnObj* pA = Fld("A");
    JnObj* pB = Fld("B");
    T(pA, pk_VERB_FldIncludesFld, pB);
    T(pB, pk_VERB_FldIncludesFld, pA);
    // An array element that includes the occurring field.
    JnObj* pRows = TypedFld("Rows", "Character", "4");
    JnObj* pNumber = NewObj("1", pk_TYPE_Number, pRows);
    ASSERT_TRUE(pNumber);
    T(pRows, pk_VERB_FldOccursNbr, pNumber);
    JnObj* pElement = NewObj("1", pk_TYPE_Field, pNumber);
    ASSERT_TRUE(pElement);
    T(pElement, pk_VERB_FldIncludesFld, pRows);
    struct Case {
        JnObj* pField;
        std::vector<std::string> leaves;
    } aCases[] = {{pSelf, {"Leaf", "Self"}}, {pA, {"A"}}, {pB, {"B"}}, {pRows, {"Rows"}}};
    for (const Case& c : aCases) {
        JnGenDbfFld field(c.pField, nullptr);
        EXPECT_EQ(Leaves(field), c.leaves) << c.pField->pszGetName();
        JnGenDbfFld copy(field);
        EXPECT_EQ(Leaves(copy), c.leaves) << c.pField->pszGetName();
    }
}

TEST_F(GenDbfTest, ACopyOwnsCopiesOfItsComponentsArrayAndElements)
{
    JnObj* pRecord = Fld("Record");
    T(pRecord, pk_VERB_FldIncludesFld, TypedFld("Key", "Character", "4"));
    T(pRecord, pk_VERB_FldIncludesFld, Occurring("Cells", "2"));
    auto* pOriginal = new JnGenDbfFld(pRecord, nullptr);
    JnGenDbfFld copy(*pOriginal);
    JnGenDbfFld assigned(TypedFld("Other", "Character", "1"), nullptr);
    assigned = *pOriginal;
    JnContainer<JnGenDbfFld> mine, theirs;
    copy.iGetIncludedFields(mine);
    pOriginal->iGetIncludedFields(theirs);
    ASSERT_EQ(mine.iGetLength(), 2);
    EXPECT_NE(mine.PeekHead(), theirs.PeekHead());
    EXPECT_NE(mine.PeekTail()->pkGetArray(), theirs.PeekTail()->pkGetArray());
    // Freed once each: the copies still read their own trees.
    delete pOriginal;
    EXPECT_EQ(Leaves(copy), (std::vector<std::string>{"Key", "1", "2"}));
    EXPECT_EQ(Leaves(assigned), (std::vector<std::string>{"Key", "1", "2"}));
    JnGenDbfArr array(*mine.PeekTail()->pkGetArray());
    EXPECT_EQ(array.iGetArraySize(), 2);
    const JnGenDbfFld& same = assigned;
    assigned = same;
    EXPECT_EQ(Leaves(assigned).size(), 3u);
}

TEST_F(GenDbfTest, AQualifiedFieldHoldsTheCallersFieldAndQualifier)
{
    JnObj* pField = TypedFld("Price", "Numeric", "7", "2");
    JnObj* pQualifier = Qlf("Net");
    JnObj* pAttribute = NewObj("Net", pk_TYPE_Attribute, pField);
    ASSERT_TRUE(pAttribute);
    JnGenDbfFld field(pField, nullptr);
    JnGenObj qualifier(pQualifier, nullptr, 0);
    JnGenQlfDbfFld qualified(&field, &qualifier, pAttribute, nullptr);
    EXPECT_EQ(qualified.pkGetField(), &field);
    EXPECT_EQ(qualified.pkGetQualifier(), &qualifier);
    EXPECT_EQ(qualified.pobjGetRealObject(), pAttribute);
    JnGenQlfDbfFld fromQuery(&field, &qualifier, qualified.pkGetQueryObject());
    EXPECT_EQ(fromQuery.pobjGetRealObject(), pAttribute);
    JnGenQlfDbfFld copy(fromQuery);
    EXPECT_EQ(copy.pkGetField(), &field);
}
