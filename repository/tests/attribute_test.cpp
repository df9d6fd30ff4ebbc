// Attribute objects, atoms and matching; the checks after expansion (virtual sources,
// derived and aggregate fields); and the column texts of attribute rows.
#include "repository/tests/entity_fixture.h"

#include "repository/view/jndisplay.h"

#include "resources/ids/entity.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

// Builds small models out of objects and triples, expands an entity and checks the attributes that
// come out. Tests pick rows by position, so they also fix the row order: keys stand before plain
// fields, and virtual, derived and aggregate ones come later, whatever the order in which the
// triples were made. Build with a second argument of 1 is the reporting kind, whose messages are
// collected in cb(); without it the entity is the shared one and the checks log nothing. Errors
// are read from the attribute itself as well as from the messages, since some are recorded without
// being logged.
class AttributeTest : public EntityModelTest {
protected:
    // Keeps order and repetitions as delivered, which the matching test needs to see one atom
    // listed twice.
    std::vector<JnObj*> AtomsOf(JnEntAtr* pAtr)
    {
        JnContainer<JnObj> atoms;
        pAtr->iGetRealAtomObjects(atoms);
        return {atoms.begin(), atoms.end()};
    }
    // Collects the fields and not the component nodes, because the nodes go away with cmp on
    // return.
    std::vector<JnQryObj*> Components(JnObj* pField)
    {
        JnFldCmp cmp(Q(pField));
        std::vector<JnQryObj*> out;
        for (JnFldCmp* c : cmp.rkGetComponents()) out.push_back(c->pkGetField());
        return out;
    }
    // A field of a type.
    JnObj* Typed(const char* pszName, const char* pszType)
    {
        JnObj* p = Fld(pszName);
        T(p, pk_VERB_FldTypeSys, Sys(pszType));
        return p;
    }
};

// The has-field triple is made before the known-by triple, yet the key Plain is expected first and
// the qualified field second.
TEST_F(AttributeTest, AQualifiedFieldIsTheAttributeNamedByTheQualifiersSurrogateCreatedOnce)
{
    JnObj* pE = Ent("E");
    JnObj* pF = Fld("F");
    JnObj* pPlain = Fld("Plain");
    JnObj* pQ = Qlf("Q");
    // The inner T gives the triple that F hangs on, and the qualifier is attached to that triple,
    // not to the field.
    T(T(pE, pk_VERB_EntHasFld, pF), pk_VERB_TrpForHasQlf, pQ);
    T(pE, pk_VERB_EntKnownFld, pPlain);
    std::vector<JnEntAtr*> all = Atrs(Build(pE));
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0]->pobjGetAtrObject(), pPlain);
    EXPECT_EQ(AtomsOf(all[0]), (std::vector<JnObj*>{pPlain}));
    EXPECT_EQ(all[1]->pkGetFinalQlf(), Q(pQ));
    JnObj* pAtr = all[1]->pobjGetAtrObject();
    ASSERT_TRUE(pAtr);
    // The attribute object is identified by its scope and name: it stands under F and is named by
    // the surrogate of Q in decimal digits. The later lookup depends on exactly this pair.
    EXPECT_EQ(pAtr->pkGetObjType(), pk_TYPE_Attribute);
    EXPECT_EQ(pAtr->pobjGetScope(), pF);
    EXPECT_EQ(std::string(pAtr->pszGetName()), std::to_string(pQ->surGetSurrogate()));
    EXPECT_EQ(AtomsOf(all[1]), (std::vector<JnObj*>{pAtr}));
    // Asked again by later builds, it is found.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Atrs(Build(pE, 1))[1]->pobjGetAtrObject(), pAtr);
    JnContainer<JnObj> scoped;
    // One object under F after four builds shows that the later builds found the attribute and did
    // not create another.
    EXPECT_EQ(pk_TYPE_Attribute->FindObject(pF, scoped), 1);
    // A free-standing attribute of the attribute object stands for the field under the qualifier.
    JnEntAtr loose(Q(pAtr));
    EXPECT_EQ(loose.pkGetBaseAttr(), Q(pF));
    EXPECT_EQ(loose.pkGetBaseQlf(), Q(pQ));
    // Compares addresses, so this also requires the shared build to return the entity of the first
    // build, whose attributes are in all.
    EXPECT_EQ(Build(pE)->pkFindMatch(&loose), all[1]);
    EXPECT_EQ(std::string(all[1]->pszGetName()), "Q | F");
}

// Covers both ways a field breaks down: an array through its occurrence number and the numbered
// fields under it, a structure through the fields it includes.
TEST_F(AttributeTest, ArraysAndStructuresDecomposeIntoTheirComponents)
{
    JnObj* pArray = Fld("Array");
    JnObj* pNumber = NewObj("3", pk_TYPE_Number, pArray);
    ASSERT_TRUE(pNumber);
    T(pArray, pk_VERB_FldOccursNbr, pNumber);
    std::vector<JnObj*> elements;
    // Made out of order and with one too many: for a count of 3, the element named 4 must be
    // dropped and the rest sorted by number.
    for (const char* psz : {"4", "2", "1", "3"}) {
        elements.push_back(NewObj(psz, pk_TYPE_Field, pNumber));
        ASSERT_TRUE(elements.back()) << psz;
    }
    JnObj* pNegative = Fld("Negative");
    JnObj* pMinus = NewObj("-2", pk_TYPE_Number, pNegative);
    ASSERT_TRUE(pMinus);
    // A negative count gives no components, even though an element 1 exists under it.
    T(pNegative, pk_VERB_FldOccursNbr, pMinus);
    ASSERT_TRUE(NewObj("1", pk_TYPE_Field, pMinus));
    JnObj* pStruct = Fld("Struct");
    JnObj* pG = Fld("G");
    JnObj* pH = Fld("H");
    T(pStruct, pk_VERB_FldIncludesFld, pG);
    T(pStruct, pk_VERB_FldIncludesFld, pH);
    // G is included a second time and must still count once, so the structure has two parts, G and
    // H.
    T(pStruct, pk_VERB_FldIncludesFld, pG);
    // The indexes follow the creation order 4, 2, 1, 3: positions 2, 1 and 3 are the elements
    // named 1, 2 and 3.
    EXPECT_EQ(Components(pArray), (std::vector<JnQryObj*>{Q(elements[2]), Q(elements[1]), Q(elements[3])}));
    EXPECT_TRUE(Components(pNegative).empty());
    std::vector<JnQryObj*> parts = Components(pStruct);
    ASSERT_EQ(parts.size(), 2u);
    EXPECT_NE(parts[0], parts[1]);
    // The live count of query classes is taken before the block to prove that a decomposition
    // frees what it makes: three more inside, for the structure and its two components, and none
    // left after it.
    LONG lLive = QRY_CLASS_COUNT;
    {
        JnFldCmp cmp(Q(pStruct));
        EXPECT_EQ(QRY_CLASS_COUNT, lLive + 3);
        JnContainer<JnQryObj> atoms;
        EXPECT_EQ(cmp.iGetAtomicFields(atoms), 2);
    }
    EXPECT_EQ(QRY_CLASS_COUNT, lLive);
}

// E has the key inherited from its owner A and the plain field Atom. The three free attributes try
// a match by the same object, a match through a shared atom, and no match at all.
TEST_F(AttributeTest, AttributesMatchByObjectOrBySharedAtomsCountedOnce)
{
    JnObj* pA = Ent("A");
    JnObj* pE = Ent("E");
    JnObj* pKey = Fld("Key");
    JnObj* pAtom = Fld("Atom");
    JnObj* pOther = Fld("Other");
    T(pA, pk_VERB_EntKnownFld, pKey);
    T(pE, pk_VERB_EntOwnedEnt, pA);
    T(pE, pk_VERB_EntHasFld, pAtom);
    // A structure holding the entity's atom, and one whose own atoms repeat but are not the entity's.
    JnObj* pHolds = Fld("Holds");
    T(pHolds, pk_VERB_FldIncludesFld, pAtom);
    T(pHolds, pk_VERB_FldIncludesFld, pOther);
    JnObj* pRepeats = Fld("Repeats");
    JnObj* pP = Fld("P");
    JnObj* pR = Fld("R");
    T(pP, pk_VERB_FldIncludesFld, pOther);
    T(pR, pk_VERB_FldIncludesFld, pOther);
    T(pRepeats, pk_VERB_FldIncludesFld, pP);
    T(pRepeats, pk_VERB_FldIncludesFld, pR);
    JnEnt* pEnt = Build(pE);
    std::vector<JnEntAtr*> all = Atrs(pEnt);
    ASSERT_EQ(all.size(), 2u);
    JnEntAtr key(Q(pKey)), holds(Q(pHolds)), repeats(Q(pRepeats));
    EXPECT_EQ(pEnt->pkFindMatch(&key), all[0]);
    // Holds is not an attribute of E, but it breaks down into Atom and Other, and Atom is enough
    // to find E's second row.
    EXPECT_EQ(pEnt->pkFindMatch(&holds), all[1]);
    // Other is reached once through P and once through R, so it is listed twice. E has no such
    // atom, and the repetition must not pass for a match.
    EXPECT_EQ(AtomsOf(&repeats), (std::vector<JnObj*>{pOther, pOther}));
    EXPECT_EQ(pEnt->pkFindMatch(&repeats), nullptr);
    JnContainer<JnObj> objects;
    EXPECT_EQ(pEnt->iGetRealPrimaryKeyObjects(objects), 1);
    EXPECT_EQ(objects.PeekHead(), pKey);
    // The container is emptied before it is used again, so that the primary key found above does
    // not mix with the foreign keys.
    objects.FlushElems();
    EXPECT_EQ(pEnt->iGetRealForeignKeyObjects(all[0]->pkGetRelation()->pkGetRelationTriple(), objects), 1);
    // Without a relation triple there is no relation to look in, and the answer is zero.
    EXPECT_EQ(pEnt->iGetRealForeignKeyObjects(nullptr, objects), 0);
}

// An aggregate without a computes triple falls into the sum group, MAXIMUM in capitals is
// recognised, and an unknown word such as Median gives no group.
TEST_F(AttributeTest, AggregateGroupsComeFromTheComputesValue)
{
    JnObj* pE = Ent("E");
    JnTriple* pNone = T(pE, pk_VERB_EntAggregatedFld, Fld("Total"));
    JnTriple* pMax = T(pE, pk_VERB_EntAggregatedFld, Fld("Highest"));
    JnTriple* pOdd = T(pE, pk_VERB_EntAggregatedFld, Fld("Odd"));
    T(pMax, pk_VERB_TrpComputesSys, Sys("MAXIMUM"));
    T(pOdd, pk_VERB_TrpComputesSys, Sys("Median"));
    (void)pNone;
    std::vector<JnEntAtr*> all = Atrs(Build(pE));
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0]->eGetAggregateGroup(), Agg_Sum);
    EXPECT_EQ(all[1]->eGetAggregateGroup(), Agg_Maximum);
    EXPECT_EQ(all[2]->eGetAggregateGroup(), Agg_None);
    // An attribute made from an entity's object comes from no aggregate triple, so it has no group
    // either.
    JnEntAtr loose(Q(pE));
    EXPECT_EQ(loose.eGetAggregateGroup(), Agg_None);
}

// A virtual attribute may have a source that is itself virtual. Here E reads f from B, B reads it
// from C, and only C has it as a field of its own.
TEST_F(AttributeTest, VirtualAttributesResolveDownTheirChainAndNameTheirDefinitions)
{
    // E refers to B with the virtual f; B refers to C with the virtual f; C has f.
    JnObj* pE = Ent("E");
    JnObj* pB = Ent("B");
    JnObj* pC = Ent("C");
    JnObj* pf = Fld("f");
    JnObj* pBase = Fld("Base");
    JnObj* pw = Fld("w");
    T(pf, pk_VERB_FldIsFld, pBase);
    T(pw, pk_VERB_FldIsFld, pBase);
    T(pB, pk_VERB_EntKnownFld, Fld("kb"));
    T(pC, pk_VERB_EntKnownFld, Fld("kc"));
    T(pC, pk_VERB_EntHasFld, pf);
    T(pC, pk_VERB_EntHasFld, pw);
    JnTriple* pEB = T(pE, pk_VERB_EntRefersEnt, pB);
    JnTriple* pVirtual = T(pEB, pk_VERB_TrpVirtualFld, pf);
    JnTriple* pBC = T(pB, pk_VERB_EntRefersEnt, pC);
    T(pBC, pk_VERB_TrpVirtualFld, pf);
    // A second entity whose virtual is also replaced.
    JnObj* pD = Ent("D");
    JnTriple* pDC = T(pD, pk_VERB_EntRefersEnt, pC);
    JnTriple* pDVirtual = T(pDC, pk_VERB_TrpVirtualFld, pf);
    JnTriple* pReplace = T(pDC, pk_VERB_TrpAttributeFld, pf);
    JnTriple* pBy = T(pReplace, pk_VERB_TrpOverriddenAtrFld, pw);

    JnEnt* pEnt = Build(pE);
    std::vector<JnEntAtr*> all = Atrs(pEnt);
    // The two rows are the foreign key kb, then the virtual f.
    ASSERT_EQ(all.size(), 2u);
    JnEntAtr* x = all[1];
    ASSERT_FALSE(x->fIsReal());
    EXPECT_EQ(x->pkGetVirtualDfn(), QT(pVirtual));
    EXPECT_EQ(x->iGetError(), 0);
    JnEntAtr* pReal = x->pkFindRealOfVirtual();
    ASSERT_TRUE(pReal);
    EXPECT_EQ(pReal->pobjGetAtrObject(), pf);
    // The real attribute must belong to C: stopping at B would give another virtual.
    EXPECT_EQ(pReal->pkGetRelation()->pkGetEntity(), JnEntSto::pkHasEntity(Q(pC)));
    JnContainer<JnEntRel> path;
    x->FindVirtualNavigation(path);
    // The navigation lists the relations in the order they are followed, from E to B and then from
    // B to C.
    ASSERT_EQ(path.iGetLength(), 2);
    EXPECT_EQ(path.PeekHead()->pkGetRelationTriple(), QT(pEB));
    EXPECT_EQ(path.PeekTail()->pkGetRelationTriple(), QT(pBC));
    EXPECT_STREQ(JnEntAtrDsp(x).pszGetAtrTypTxt(nullptr), "Virtual");

    std::vector<JnEntAtr*> d = Atrs(Build(pD));
    ASSERT_EQ(d.size(), 2u);
    // D's virtual f is replaced by w through a triple on the relation to C and another on that
    // triple, so the final attribute is w although the virtual definition names f.
    EXPECT_EQ(d[1]->pkGetFinalAttr(), Q(pw));
    std::string strVirtual = QT(pDVirtual)->pszGetCompUniqueName(nullptr, 0, 0);
    std::string strBy = QT(pBy)->pszGetCompUniqueName(nullptr, 0, 0);
    // The diagnostic name starts with the final field and then lists the triples that led to it,
    // the virtual definition before the replacement.
    EXPECT_EQ(std::string(d[1]->pszGetDiagName()), "w [" + strVirtual + ", " + strBy + "]");
}

// Two ways for a virtual attribute to have no real source: the referenced entity lacks the field,
// or the chain leads back to where it began.
TEST_F(AttributeTest, VirtualSourcesThatAreMissingOrCircularAreRecorded)
{
    JnObj* pE = Ent("E");
    JnObj* pB = Ent("B");
    T(pB, pk_VERB_EntKnownFld, Fld("kb"));
    T(T(pE, pk_VERB_EntRefersEnt, pB), pk_VERB_TrpVirtualFld, Fld("Missing"));
    // P and R refer to each other, each with the virtual f.
    JnObj* pP = Ent("P");
    JnObj* pR = Ent("R");
    JnObj* pf = Fld("f");
    T(pP, pk_VERB_EntKnownFld, Fld("kp"));
    T(pR, pk_VERB_EntKnownFld, Fld("kr"));
    T(T(pP, pk_VERB_EntRefersEnt, pR), pk_VERB_TrpVirtualFld, pf);
    T(T(pR, pk_VERB_EntRefersEnt, pP), pk_VERB_TrpVirtualFld, pf);

    JnEnt* pEnt = Build(pE, 1);
    std::vector<JnEntAtr*> all = Atrs(pEnt);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[1]->iGetError(), kMsgVirtualSourceNotFound);
    EXPECT_TRUE(pEnt->fGetErrorGroupFlag(Err_Attributes));
    // This error is kept on the attribute and in the entity's error group, but not logged, even
    // though the build is a reporting one.
    EXPECT_FALSE(cb().HasMessage(kMsgVirtualSourceNotFound));

    // Shared builds: both virtuals are circular, and nothing is logged.
    cb().messages.clear();
    std::vector<JnEntAtr*> p = Atrs(Build(pP));
    std::vector<JnEntAtr*> r = Atrs(Build(pR));
    // Three rows on each side: the entity's own key, the foreign key from the other entity, and
    // the virtual f in the last place.
    ASSERT_EQ(p.size(), 3u);
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(p[2]->iGetError(), kMsgVirtualCircularity);
    EXPECT_EQ(r[2]->iGetError(), kMsgVirtualCircularity);
    // Each virtual has the other as its base, which closes the loop; the search for a real
    // attribute must therefore end with null.
    EXPECT_EQ(p[2]->pkGetVirtualBase(), r[2]);
    EXPECT_EQ(r[2]->pkGetVirtualBase(), p[2]);
    EXPECT_EQ(p[2]->pkFindRealOfVirtual(), nullptr);
    JnContainer<JnEntRel> path;
    p[2]->FindVirtualNavigation(path);
    // The walk must stop after each relation was taken once, P to R and R to P, and not go round
    // for ever.
    EXPECT_EQ(path.iGetLength(), 2);
    EXPECT_TRUE(cb().messages.empty());

    // Reporting builds of both, each reading the other's: the chain is logged from each.
    JnEnt* pReportingR = Build(pR, 1);
    // Both entities are built before the attributes of either are read, so each check finds the
    // other's reporting build in place. One message from each side makes two.
    JnEnt* pReportingP = Build(pP, 1);
    Atrs(pReportingP);
    Atrs(pReportingR);
    std::vector<int> ids = cb().MessageIds();
    EXPECT_EQ(std::count(ids.begin(), ids.end(), kMsgVirtualCircularity), 2);
    EXPECT_EQ(Atrs(pReportingP)[2]->iGetError(), kMsgVirtualCircularity);
    EXPECT_EQ(Atrs(pReportingR)[2]->iGetError(), kMsgVirtualCircularity);
}

// Each case is one aggregate on E: the type of the result, the function, the field it uses and the
// message expected, with 0 for none. A count needs a numeric result, a maximum needs the type of
// its field, and a sum needs a field of E with a fitting type.
TEST_F(AttributeTest, AggregatesAreCheckedForTheirNumbersAndTypes)
{
    JnObj* pE = Ent("E");
    T(pE, pk_VERB_EntKnownFld, Fld("Id"));
    JnObj* pDate = Typed("When", "Date");
    T(pE, pk_VERB_EntHasFld, pDate);
    struct Case {
        const char* pszName;
        const char* pszType;
        const char* pszComputes;
        JnObj* pUsing;
        int iMsgId;
    } aCases[] = {
        {"CountNumbers", "Numeric", "Count", nullptr, 0},
        {"CountLetters", "Character", "Count", nullptr, kMsgAggregateNotNumeric},
        {"Latest", "Date", "Maximum", pDate, 0},
        {"LatestNumber", "Numeric", "Maximum", pDate, kMsgAggregateTypeMismatch},
        {"SumOfNothing", "Numeric", "Sum", nullptr, kMsgAggregateWithoutField},
        {"SumOfStranger", "Numeric", "Sum", Fld("Stranger"), kMsgAggregateUsesNonAttribute},
        {"SumOfDates", "Numeric", "Sum", pDate, kMsgAggregateTypeMismatch},
    };
    for (const Case& c : aCases) {
        JnTriple* t = T(pE, pk_VERB_EntAggregatedFld, Typed(c.pszName, c.pszType));
        T(t, pk_VERB_TrpComputesSys, Sys(c.pszComputes));
        // Cases with a null field get no using triple. That is right for a count, and it is the
        // error under test in SumOfNothing.
        if (c.pUsing) T(t, pk_VERB_TrpUsingFld, c.pUsing);
    }
    JnEnt* pEnt = Build(pE, 1);
    std::vector<JnEntAtr*> all = Atrs(pEnt);
    // The key Id and the field When take rows 0 and 1, so case i is found at row 2 + i, nine rows
    // in all.
    ASSERT_EQ(all.size(), 2u + std::size(aCases));
    for (size_t i = 0; i < std::size(aCases); ++i) {
        SCOPED_TRACE(aCases[i].pszName);
        // The type mismatch is expected in two cases, so its message in the log can't tell which
        // row caused it; the error on the row does.
        EXPECT_EQ(all[2 + i]->iGetError(), aCases[i].iMsgId);
        EXPECT_EQ(cb().HasMessage(aCases[i].iMsgId), aCases[i].iMsgId != 0);
    }
    // Row 4 is the case Latest, the maximum of When, so it is based on row 1.
    EXPECT_EQ(all[4]->rkGetBasedOn().PeekHead(), all[1]);
}

// CalcA reads B and CalcB reads A, which makes the fields A and B depend on each other. CalcC is a
// program function and takes no part in the check.
TEST_F(AttributeTest, DerivedFieldsCalculatedFromEachOtherByDatabaseFunctionsAreCircular)
{
    JnObj* pE = Ent("E");
    T(pE, pk_VERB_EntKnownFld, Fld("Id"));
    JnObj* pA = Fld("A");
    JnObj* pB = Fld("B");
    JnObj* pC = Fld("C");
    JnObj* pFa = NewObj("CalcA", pk_TYPE_Function);
    JnObj* pFb = NewObj("CalcB", pk_TYPE_Function);
    JnObj* pFc = NewObj("CalcC", pk_TYPE_Function);
    ASSERT_TRUE(pFa && pFb && pFc);
    // The type is written in lower case here and with a capital for CalcB; both must be taken as
    // database functions.
    T(pFa, pk_VERB_FncTypeSys, Sys("database"));
    T(pFb, pk_VERB_FncTypeSys, Sys("Database"));
    T(pFc, pk_VERB_FncTypeSys, Sys("Program"));
    T(T(pE, pk_VERB_EntHasDrvFld, pA), pk_VERB_TrpDerivedFnc, pFa);
    T(T(pE, pk_VERB_EntHasDrvFld, pB), pk_VERB_TrpDerivedFnc, pFb);
    T(T(pE, pk_VERB_EntHasDrvFld, pC), pk_VERB_TrpDerivedFnc, pFc);
    std::vector<JnObj*> asked;
    // Stands in for the reading of a function's input fields and notes each function asked for, so
    // the test can see which ones were examined and how often.
    cb().inputVariablesFields = [&](JnQryObj* pFunction, JnContainer<JnObj>& fields) {
        JnObj* pFn = pFunction->pobjGetReal();
        asked.push_back(pFn);
        fields.AddToTail(pFn == pFa ? pB : pA);
        return 1;
    };
    JnEnt* pEnt = Build(pE, 1);
    std::vector<JnEntAtr*> all = Atrs(pEnt);
    ASSERT_EQ(all.size(), 4u);
    EXPECT_EQ(all[1]->iGetError(), kMsgDerivedCircularity);
    EXPECT_EQ(all[2]->iGetError(), kMsgDerivedCircularity);
    EXPECT_EQ(all[3]->iGetError(), 0);
    // Each database function is asked once. The program function is not asked, so C stays without
    // an error.
    EXPECT_EQ(asked, (std::vector<JnObj*>{pFa, pFb}));
    // One message covers the whole circle, though both fields carry the error.
    EXPECT_EQ(cb().MessageIds(), (std::vector<int>{kMsgDerivedCircularity}));
    EXPECT_EQ(cb().messages[0].strText,
              "E-ATR-1745:Circularity in the dependencies of calculating derived field(s) A, B");
    // The switch is clear again: a later entity checks its own.
    asked.clear();
    Atrs(Build(pE, 1));
    // A second reporting build must ask both functions again; a switch left set by the first check
    // would leave the list empty.
    EXPECT_EQ(asked.size(), 2u);
}

// The buffer argument may be null, in which case the function supplies the text itself; a limit of
// -1 means no shortening.
TEST_F(AttributeTest, RowTextsNameTheAttributeItsRelationAndItsClass)
{
    JnObj* pA = Ent("A");
    JnObj* pE = Ent("E");
    JnObj* pLong = Fld("AVeryLongFieldNameOfMany");
    JnObj* pQ = Qlf("Q");
    T(pA, pk_VERB_EntKnownFld, pLong);
    JnTriple* pRefers = T(pE, pk_VERB_EntRefersEnt, pA);
    T(pRefers, pk_VERB_TrpForRelQlf, pQ);
    T(pE, pk_VERB_EntKnownFld, Fld("Id"));
    JnEnt* pEnt = Build(pE);
    // The key Id is row 0 although its triple was made last, and the foreign key reached through
    // the qualified relation is row 1.
    std::vector<JnEntAtr*> all = Atrs(pEnt);
    ASSERT_EQ(all.size(), 2u);
    JnEntAtrDsp row(all[1]);
    EXPECT_EQ(row.eGetAtrTyp(), Atr_ForeignKey);
    EXPECT_STREQ(row.pszGetAtrTxt(nullptr, -1), "Q | AVeryLongFieldNameOfMany");
    // The limit of 20 covers the whole text: four characters for the qualifier and its bar, three
    // dots, and the last 13 characters of the field name. The name loses its beginning, and the
    // qualifier is kept.
    EXPECT_STREQ(row.pszGetAtrTxt(nullptr, 20), "Q | ...eldNameOfMany");
    char szBuf[256];
    EXPECT_EQ(row.pszGetAtrTxt(szBuf, 20), szBuf);
    EXPECT_EQ(std::string(szBuf).size(), 20u);
    std::string strRel = row.pszGetRelTxt(nullptr, -1);
    EXPECT_NE(strRel.find(" A "), std::string::npos) << strRel;
    // The relation's qualifier closes the text, after the name of the referenced entity.
    EXPECT_EQ(strRel.substr(strRel.size() - 2), " Q") << strRel;
    EXPECT_STREQ(row.pszGetInhTxt(nullptr), "");
    EXPECT_STREQ(row.pszGetAtrRplTxt(nullptr), "");
    // A row made from the relation alone has no attribute, so its type and attribute texts are
    // empty, while its relation text is the same as the attribute row's.
    JnEntAtrDsp relation(all[1]->pkGetRelation());
    EXPECT_EQ(relation.eGetAtrTyp(), Atr_None);
    EXPECT_STREQ(relation.pszGetAtrTypTxt(nullptr), "");
    EXPECT_STREQ(relation.pszGetAtrTxt(nullptr, -1), "");
    EXPECT_EQ(std::string(relation.pszGetRelTxt(nullptr, -1)), strRel);
    EXPECT_STREQ(JnEntAtrDsp(all[0]).pszGetAtrTypTxt(nullptr), "Primary Key");
}

TEST_F(AttributeTest, ReferencedEntitiesWithErrorsOrWithoutKeysAreReported)
{
    // B has a template without its replacement; C refers to B; E refers to C; K has no key.
    JnObj* pB = Ent("B");
    JnObj* pC = Ent("C");
    JnObj* pE = Ent("E");
    JnObj* pK = Ent("K");
    T(pB, pk_VERB_EntKnownFld, Fld("kb"));
    T(pB, pk_VERB_EntReplacesEnt, Ent("Template"));
    T(pC, pk_VERB_EntKnownFld, Fld("kc"));
    T(pC, pk_VERB_EntRefersEnt, pB);
    T(pE, pk_VERB_EntKnownFld, Fld("ke"));
    T(pE, pk_VERB_EntRefersEnt, pC);
    T(pE, pk_VERB_EntRefersEnt, pK);
    T(pK, pk_VERB_EntHasFld, Fld("Data"));
    JnEnt* pEnt = Build(pE, 1);
    Atrs(pEnt);
    std::vector<int> ids = cb().MessageIds();
    // C has no error of its own and only refers to the errored B, so E gets the message about
    // errored references and not the one about an errored entity, which must count zero.
    EXPECT_EQ(std::count(ids.begin(), ids.end(), kMsgReferencesEntityWithErroredReferences), 1);
    EXPECT_EQ(std::count(ids.begin(), ids.end(), kMsgReferencesEntityWithoutKey), 1);
    EXPECT_EQ(std::count(ids.begin(), ids.end(), kMsgReferencesErroredEntity), 0);
    EXPECT_TRUE(pEnt->rfGetReferenceErrorFlag());
    EXPECT_TRUE(pEnt->fGetErrorGroupFlag(Err_Attributes));
    // Cleared so that the list compared below holds only what the build of C reports.
    cb().messages.clear();
    JnEnt* pRefersB = Build(pC, 1);
    Atrs(pRefersB);
    EXPECT_EQ(cb().MessageIds(), (std::vector<int>{kMsgReferencesErroredEntity}));
    EXPECT_TRUE(pRefersB->rfGetReferenceErrorFlag());
    // Referring to an errored entity sets the reference flag but does not make C errored itself,
    // which is why E gets the milder message above.
    EXPECT_FALSE(pRefersB->fHasErrors());
}

// Key is qualified by Inner within A and by Outer on the relation from E, so E sees it under a
// qualifier made of both.
TEST_F(AttributeTest, AQualifiedKeySeenThroughAQualifiedRelationTakesTheCombinedQualifier)
{
    JnObj* pA = Ent("A");
    JnObj* pE = Ent("E");
    JnObj* pKey = Fld("Key");
    JnObj* pInner = Qlf("Inner");
    JnObj* pOuter = Qlf("Outer");
    T(T(pA, pk_VERB_EntKnownFld, pKey), pk_VERB_TrpForHasQlf, pInner);
    T(T(pE, pk_VERB_EntRefersEnt, pA), pk_VERB_TrpForRelQlf, pOuter);
    std::vector<JnEntAtr*> all = Atrs(Build(pE));
    ASSERT_EQ(all.size(), 1u);
    JnQryObj* pCombined = all[0]->pkGetFinalQlf();
    ASSERT_TRUE(pCombined);
    // The combined qualifier stands under the outer one and is named by the surrogate of the inner
    // one, the same scheme that names attribute objects under their fields.
    EXPECT_EQ(pCombined->pkGetScope(), Q(pOuter));
    EXPECT_EQ(std::string(pCombined->pszGetName()), std::to_string(pInner->surGetSurrogate()));
    // Asked again, the same qualifier is found under the outer one.
    EXPECT_EQ(pkGetCombinedQualifier(Q(pOuter), Q(pInner)), pCombined);
    JnObj* pAtr = all[0]->pobjGetAtrObject();
    ASSERT_TRUE(pAtr);
    EXPECT_EQ(pAtr->pobjGetScope(), pKey);
    // With one side missing there is nothing to combine, and the other qualifier comes back
    // unchanged.
    EXPECT_EQ(pkGetCombinedQualifier(nullptr, Q(pInner)), Q(pInner));
    EXPECT_EQ(pkGetCombinedQualifier(Q(pOuter), nullptr), Q(pOuter));
}

// All four cases derive their field with the same database function, and the answers given for its
// input differ: a plain field is accepted, while a stranger, a field calculated by a program and
// an aggregate each give their own error.
TEST_F(AttributeTest, DerivedFieldsAreCheckedAgainstTheFieldsTheirFunctionReads)
{
    JnObj* pE = Ent("E");
    T(pE, pk_VERB_EntKnownFld, Fld("Id"));
    JnObj* pFunction = NewObj("Calc", pk_TYPE_Function);
    JnObj* pProgram = NewObj("Program", pk_TYPE_Function);
    ASSERT_TRUE(pFunction && pProgram);
    T(pFunction, pk_VERB_FncTypeSys, Sys("Database"));
    T(pProgram, pk_VERB_FncTypeSys, Sys("Program"));
    JnObj* pPlain = Fld("Plain");
    JnObj* pByProgram = Fld("ByProgram");
    JnObj* pTotal = Fld("Total");
    T(pE, pk_VERB_EntHasFld, pPlain);
    T(T(pE, pk_VERB_EntHasDrvFld, pByProgram), pk_VERB_TrpDerivedFnc, pProgram);
    T(pE, pk_VERB_EntAggregatedFld, pTotal);
    struct Case {
        const char* pszName;
        JnObj* pInput;
        int iMsgId;
    } aCases[] = {
        {"FromPlain", pPlain, 0},
        {"FromStranger", Fld("Stranger"), kMsgDerivedUsesNonAttribute},
        {"FromProgram", pByProgram, kMsgDerivedUsesUncalculated},
        {"FromTotal", pTotal, kMsgDerivedUsesAggregate},
    };
    for (const Case& c : aCases) T(T(pE, pk_VERB_EntHasDrvFld, Fld(c.pszName)), pk_VERB_TrpDerivedFnc, pFunction);
    // The function reads the input of the field being checked: the test answers in order.
    std::vector<JnObj*> order;
    for (const Case& c : aCases) order.push_back(c.pInput);
    size_t iNext = 0;
    cb().inputVariablesFields = [&](JnQryObj*, JnContainer<JnObj>& fields) {
        // Answers by position, so the test relies on the fields being checked in the order of the
        // cases. The modulo keeps an extra call inside the vector, and the final count then
        // exposes it.
        fields.AddToTail(order[iNext++ % order.size()]);
        return 1;
    };
    JnEnt* pEnt = Build(pE, 1);
    std::vector<JnEntAtr*> all = Atrs(pEnt);
    ASSERT_EQ(all.size(), 4u + std::size(aCases));
    for (size_t i = 0; i < std::size(aCases); ++i) {
        SCOPED_TRACE(aCases[i].pszName);
        // Id, Plain and ByProgram come first, so case i is row 3 + i. Total is the last row
        // although its triple was made before those of the cases.
        JnEntAtr* x = all[3 + i];
        EXPECT_EQ(x->iGetError(), aCases[i].iMsgId);
        EXPECT_EQ(cb().HasMessage(aCases[i].iMsgId), aCases[i].iMsgId != 0);
    }
    EXPECT_EQ(all[3]->rkGetBasedOn().PeekHead(), all[1]);
    // Four calls for four cases: the function of ByProgram is a program and must not be asked for
    // its input.
    EXPECT_EQ(iNext, std::size(aCases));
}
