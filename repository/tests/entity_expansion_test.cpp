// Entity expansion: relations and attributes of the six groups, key mapping with sharing,
// selected sharing built early, replacement chains, shared and reporting semantics, and
// definitions that loop.
#include "repository/tests/entity_fixture.h"

#include "repository/view/jndisplay.h"

#include "resources/ids/entity.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Each test draws a small model with Ent, Fld and T, has Build expand an entity through the query
// store, and then compares relations, attributes, marks and messages with what the definitions
// should give. The whole model has to be made before the first Q, QT or Build, since all queries
// read through one store. Atrs is called before error flags, marks or messages are read, because
// the attributes are worked out by then. Build without its second argument asks for the shared,
// silent expansion; with 1 it asks for one that reports its errors. The helper below sets up the
// case where one key reaches an entity by two routes.
class EntityExpansionTest : public EntityModelTest {
protected:
    // E owned by A (known by a) and referring to B (known by b, owned by A); the refers-to
    // triple is kept for its continuations.
    void MakeOwnedAndReferring()
    {
        m_pA = Ent("A");
        m_pB = Ent("B");
        m_pE = Ent("E");
        m_pa = Fld("a");
        m_pb = Fld("b");
        T(m_pA, pk_VERB_EntKnownFld, m_pa);
        T(m_pB, pk_VERB_EntKnownFld, m_pb);
        T(m_pB, pk_VERB_EntOwnedEnt, m_pA);
        m_pOwned = T(m_pE, pk_VERB_EntOwnedEnt, m_pA);
        m_pRefers = T(m_pE, pk_VERB_EntRefersEnt, m_pB);
    }

    JnObj *m_pA = nullptr, *m_pB = nullptr, *m_pE = nullptr, *m_pa = nullptr, *m_pb = nullptr;
    JnTriple *m_pOwned = nullptr, *m_pRefers = nullptr;
};

TEST_F(EntityExpansionTest, AnEntityWithoutTriplesHasSixEmptyGroupsAndReportsThatItHasNoAttributes)
{
    JnObj* pE = Ent("E");
    // The silent expansion still notes the error in its group flag; it just sends no message.
    // Callers that use a shared expansion have to look at the flags.
    JnEnt* pShared = Build(pE);
    ASSERT_TRUE(pShared);
    EXPECT_TRUE(Atrs(pShared).empty());
    for (int g = 0; g < kRelGroups; ++g) EXPECT_EQ(pShared->rkGetRelations(static_cast<Rel_Group>(g)).iGetLength(), 0);
    EXPECT_TRUE(pShared->fGetErrorGroupFlag(Err_Attributes));
    EXPECT_TRUE(cb().messages.empty());
    // The same entity is expanded again, this time with reporting, and the fault noted silently
    // above now gives exactly one message.
    JnEnt* pReporting = Build(pE, 1);
    EXPECT_TRUE(Atrs(pReporting).empty());
    ASSERT_EQ(cb().MessageIds(), (std::vector<int>{kMsgEntityWithoutAttributes}));
    EXPECT_EQ(cb().messages[0].strText, "E-ATR-1119:Entity 'E' has no attributes");
}

TEST_F(EntityExpansionTest, AReferencedEntitysOwnerKeySharesTheColumnOfTheOwnedByRelation)
{
    MakeOwnedAndReferring();
    JnEnt* pEnt = Build(m_pE, 1);
    ASSERT_TRUE(pEnt);
    std::vector<JnEntAtr*> all = Atrs(pEnt);
    ASSERT_EQ(pEnt->rkGetRelations(Rel_OwnedBy).iGetLength(), 1);
    ASSERT_EQ(pEnt->rkGetRelations(Rel_RefersTo).iGetLength(), 1);
    std::vector<JnEntAtr*> owned = Atrs(pEnt->rkGetRelations(Rel_OwnedBy).PeekHead());
    std::vector<JnEntAtr*> refers = Atrs(pEnt->rkGetRelations(Rel_RefersTo).PeekHead());
    // A's key a comes directly through the owned-by relation. The refers-to relation brings the
    // whole key of B, which is a from B's own owner and then b.
    ASSERT_EQ(Objects(owned), (std::vector<JnObj*>{m_pa}));
    ASSERT_EQ(Objects(refers), (std::vector<JnObj*>{m_pa, m_pb}));
    EXPECT_TRUE(owned[0]->fIsSuperordinate() && owned[0]->fIsKey());
    EXPECT_TRUE(refers[0]->fIsSuperordinate());
    // The link runs from the later attribute to the owned-by one, so a in the refers-to relation
    // stands for the column that E already has. The owned-by attribute is the one to use for that
    // column.
    EXPECT_EQ(refers[0]->pkGetSharedAttr(), owned[0]);
    EXPECT_FALSE(refers[1]->fIsSuperordinate());
    EXPECT_EQ(refers[1]->pkGetSharedAttr(), nullptr);
    // The test never builds B itself. Expanding E has to expand the entities it refers to, and B's
    // expansion is then found in the store.
    JnEnt* pB = JnEntSto::pkHasEntity(Q(m_pB));
    ASSERT_TRUE(pB);
    // A foreign key attribute points back to the attribute of B's expansion it was copied from: a
    // to the one in B's owned-by relation, b to the one in B's known-by relation.
    EXPECT_EQ(refers[0]->pkGetCopied(), Atrs(pB->rkGetRelations(Rel_OwnedBy).PeekHead())[0]);
    EXPECT_EQ(refers[1]->pkGetCopied()->pkGetRelation()->eGetRelationGroup(), Rel_KnownBy);
    // The shared key is the entity's own column once: no duplicate.
    EXPECT_FALSE(pEnt->fHasErrors());
    EXPECT_TRUE(cb().messages.empty());
    EXPECT_STREQ(JnEntAtrDsp(refers[0]).pszGetAtrTypTxt(nullptr), "Shared Key");
    EXPECT_STREQ(JnEntAtrDsp(refers[1]).pszGetAtrTypTxt(nullptr), "Foreign Key");
    EXPECT_STREQ(JnEntAtrDsp(owned[0]).pszGetAtrTypTxt(nullptr), "Primary Key");
}

TEST_F(EntityExpansionTest, ASharingValueOtherThanAllOrSelectedSharesNothingSoTheOwnersKeyComesTwice)
{
    MakeOwnedAndReferring();
    // The sharing value hangs on the refers-to triple, so it governs this one relation and leaves
    // E's other relation alone.
    T(m_pRefers, pk_VERB_TrpSharingSys, Sys("Nothing"));
    JnEnt* pEnt = Build(m_pE, 1);
    std::vector<JnEntAtr*> all = Atrs(pEnt);
    ASSERT_EQ(Objects(all), (std::vector<JnObj*>{m_pa, m_pa, m_pb}));
    // Without the link to the owned-by attribute, the second a counts as a column of its own with
    // a name already taken. The error goes on this later attribute; the first stays at 0.
    EXPECT_EQ(all[1]->pkGetSharedAttr(), nullptr);
    EXPECT_EQ(all[0]->iGetError(), 0);
    EXPECT_EQ(all[1]->iGetError(), kMsgDuplicateAttribute);
    EXPECT_TRUE(pEnt->fGetErrorGroupFlag(Err_Attributes));
    ASSERT_EQ(cb().MessageIds(), (std::vector<int>{kMsgDuplicateAttribute}));
    const std::string& str = cb().messages[0].strText;
    // A search with rfind from position 0 succeeds only at the very start, so this tests the
    // prefix. The texts of the two triples that follow are left open.
    EXPECT_EQ(str.rfind("E-ATR-1120:Entity 'E' has duplicate attribute 'a' as Foreign Key arising from '", 0), 0u)
        << str;
    EXPECT_NE(str.find("' and Primary Key arising from '"), std::string::npos) << str;
}

TEST_F(EntityExpansionTest, SelectedSharingBuildsALaterRelationFirstAndTheListEndsInRankOrder)
{
    JnObj* pE = Ent("E");
    JnObj* pB = Ent("B");
    JnObj* pC = Ent("C");
    T(pB, pk_VERB_EntKnownFld, Fld("b"));
    T(pC, pk_VERB_EntKnownFld, Fld("c"));
    JnTriple* pFirst = T(pE, pk_VERB_EntRefersEnt, pB);
    JnTriple* pSecond = T(pE, pk_VERB_EntRefersEnt, pC);
    T(pFirst, pk_VERB_TrpSharingSys, Sys("Selected"));
    // The first relation shares what the second brings, so the second must have its attributes
    // before the first is built, although it comes later in rank.
    JnTriple* pSharing = T(pFirst, pk_VERB_TrpSharingTrp, pSecond);
    JnEnt* pEnt = Build(pE, 1);
    // The returned list is not needed here; the call has the attributes worked out before the mark
    // and the two orders are read.
    Atrs(pEnt);
    EXPECT_EQ(Mark(pSharing), 0);
    // The group keeps two sequences of the same relations. The dependency order is the one they
    // were built in, here C before B; the plain list is in rank order, B before C. Code that walks
    // one must not count on the order of the other.
    std::vector<JnEntRel*> order = Rels(pEnt->rkGetRelationsDependencyOrder(Rel_RefersTo));
    std::vector<JnEntRel*> relations = Rels(pEnt->rkGetRelations(Rel_RefersTo));
    ASSERT_EQ(order.size(), 2u);
    ASSERT_EQ(relations.size(), 2u);
    EXPECT_EQ(order[0]->pkGetRelationTriple(), QT(pSecond));
    EXPECT_EQ(order[1]->pkGetRelationTriple(), QT(pFirst));
    EXPECT_EQ(relations[0]->pkGetRelationTriple(), QT(pFirst));
    EXPECT_EQ(relations[1]->pkGetRelationTriple(), QT(pSecond));
    // The first relation holds the second's attributes as those it shares.
    EXPECT_EQ(relations[0]->rkSharedAttributes().iGetLength(), 1);
}

TEST_F(EntityExpansionTest, AReplacementChainIsFollowedToItsEndAndAFieldReplacedByItselfStops)
{
    JnObj* pA = Ent("A");
    JnObj* pBase = Fld("Base");
    JnObj* pa = Fld("a");
    JnObj* px = Fld("x");
    JnObj* py = Fld("y");
    for (JnObj* p : {pa, px, py}) T(p, pk_VERB_FldIsFld, pBase);
    T(pA, pk_VERB_EntKnownFld, pa);
    JnObj* pChained = Ent("Chained");
    // The replacements hang on the owned-by triple, not on A or its field. Chained and Itself can
    // therefore both be owned by A and replace the same key differently.
    JnTriple* pOwned = T(pChained, pk_VERB_EntOwnedEnt, pA);
    JnTriple* pFirst = T(pOwned, pk_VERB_TrpAttributeFld, pa);
    T(pFirst, pk_VERB_TrpOverriddenAtrFld, px);
    // The second step starts from x, the field the first step put in. Followed through, the key
    // goes from a to x to y.
    JnTriple* pSecond = T(pOwned, pk_VERB_TrpAttributeFld, px);
    JnTriple* pLast = T(pSecond, pk_VERB_TrpOverriddenAtrFld, py);
    JnObj* pItself = Ent("Itself");
    JnTriple* pOwned2 = T(pItself, pk_VERB_EntOwnedEnt, pA);
    JnTriple* pSelf = T(pOwned2, pk_VERB_TrpAttributeFld, pa);
    JnTriple* pSelfOver = T(pSelf, pk_VERB_TrpOverriddenAtrFld, pa);

    JnEnt* pEnt = Build(pChained, 1);
    std::vector<JnEntAtr*> all = Atrs(pEnt);
    ASSERT_EQ(all.size(), 1u);
    // The attribute keeps both ends of the chain: a as the base it came from and y as the field
    // finally used. Its replacement definition is the triple that named y, not the one that named
    // x.
    EXPECT_EQ(all[0]->pkGetBaseAttr(), Q(pa));
    EXPECT_EQ(all[0]->pkGetFinalAttr(), Q(py));
    EXPECT_EQ(all[0]->pkGetReplacementDfn(), QT(pLast));
    EXPECT_EQ(Mark(pFirst), 0);
    EXPECT_EQ(Mark(pSecond), 0);
    EXPECT_FALSE(pEnt->fGetErrorGroupFlag(Err_Replacement));
    // One entry for each step of the chain, a to x and x to y.
    EXPECT_EQ(pEnt->rkGetReplacementQryTrpContainer().iGetLength(), 2);
    // The replaced field is the one the last step replaced.
    EXPECT_STREQ(JnEntAtrDsp(all[0]).pszGetAtrRplTxt(nullptr), "x");

    JnEnt* pSame = Build(pItself, 1);
    all = Atrs(pSame);
    ASSERT_EQ(all.size(), 1u);
    // Replacing a by a leads back to the start, so the walk ends after one step with a as the
    // final field. This counts as a valid replacement: the triple is recorded as its definition
    // and no mark is set.
    EXPECT_EQ(all[0]->pkGetFinalAttr(), Q(pa));
    EXPECT_EQ(all[0]->pkGetReplacementDfn(), QT(pSelfOver));
    EXPECT_EQ(Mark(pSelf), 0);
    EXPECT_FALSE(pSame->fGetErrorGroupFlag(Err_Replacement));
    EXPECT_TRUE(cb().messages.empty());
}

TEST_F(EntityExpansionTest, SharedRequestsShareOneSemanticsAndAReportingOneIsNeverReused)
{
    MakeOwnedAndReferring();
    JnEnt* pShared = Build(m_pE);
    ASSERT_TRUE(pShared);
    // A repeated silent request returns the very same object, so its holders share one expansion
    // and see each other's changes to it.
    EXPECT_EQ(Build(m_pE), pShared);
    JnEnt* pReporting = Build(m_pE, 1);
    ASSERT_TRUE(pReporting);
    EXPECT_NE(pReporting, pShared);
    EXPECT_TRUE(pReporting->fReportsErrors());
    // Building the reporting expansion must not displace the shared one: silent requests before
    // and after it get the same pointer.
    EXPECT_EQ(Build(m_pE), pShared);
    // A second reporting request gets a new object too, so its messages do not depend on whether
    // someone has asked before.
    JnEnt* pAgain = Build(m_pE, 1);
    EXPECT_NE(pAgain, pReporting);
    EXPECT_NE(pAgain, pShared);
    EXPECT_EQ(Build(m_pE), pShared);
}

TEST_F(EntityExpansionTest, LoopingDefinitionsExpandAndEndInMarks)
{
    // An entity that owns itself keeps its own key only.
    JnObj* pSelf = Ent("Self");
    JnObj* pk = Fld("k");
    JnTriple* pOwnsItself = T(pSelf, pk_VERB_EntOwnedEnt, pSelf);
    T(pSelf, pk_VERB_EntKnownFld, pk);
    // A field that includes itself through another, as a key.
    JnObj* pLoop = Ent("Loop");
    JnObj* pF = Fld("F");
    JnObj* pG = Fld("G");
    T(pF, pk_VERB_FldIncludesFld, pG);
    T(pG, pk_VERB_FldIncludesFld, pF);
    // F includes G and also itself, and G includes F, so there is a loop of one step and a loop of
    // two.
    T(pF, pk_VERB_FldIncludesFld, pF);
    T(pLoop, pk_VERB_EntKnownFld, pF);
    T(pLoop, pk_VERB_EntHasFld, pG);

    JnEnt* pEnt = Build(pSelf, 1);
    std::vector<JnEntAtr*> all = Atrs(pEnt);
    EXPECT_EQ(Objects(all), (std::vector<JnObj*>{pk}));
    // The circularity is marked on the triple that closes the loop. The relation stays in its
    // group but gets no attributes, which leaves k as the entity's single attribute.
    EXPECT_EQ(Mark(pOwnsItself), kMsgPropertyCircularity);
    EXPECT_TRUE(pEnt->fGetErrorGroupFlag(Err_Relationships));
    EXPECT_EQ(pEnt->rkGetRelations(Rel_OwnedBy).iGetLength(), 1);
    EXPECT_EQ(pEnt->rkGetRelations(Rel_OwnedBy).PeekHead()->rkAttributes().iGetLength(), 0);

    JnEnt* pLooping = Build(pLoop, 1);
    all = Atrs(pLooping);
    ASSERT_EQ(all.size(), 2u);
    JnContainer<JnObj> atoms;
    // What matters is that the search for atoms comes to an end and yields something in spite of
    // the loops; the exact number is left open.
    EXPECT_GE(all[0]->iGetRealAtomObjects(atoms), 1);
    // The components of F are also taken apart directly, without an entity around them, since this
    // walk has to end on looping fields as well.
    JnFldCmp components(Q(pF));
    JnContainer<JnQryObj> fields;
    EXPECT_GE(components.iGetAtomicFields(fields), 1);
}

TEST_F(EntityExpansionTest, AReplacedForeignKeyIsRedirectedToTheEntitysOwnKeyAndASeekToItsAttribute)
{
    JnObj* pBase = Fld("Base");
    JnObj* pB = Ent("B");
    JnObj* pb = Fld("b");
    JnObj* pE = Ent("E");
    JnObj* pk = Fld("k");
    JnObj* ps = Fld("s");
    for (JnObj* p : {pb, pk, ps}) T(p, pk_VERB_FldIsFld, pBase);
    // The inner T returns the triple between B and b, and the seek value is attached to that
    // triple rather than to the field.
    T(T(pB, pk_VERB_EntKnownFld, pb), pk_VERB_TrpSeekSys, Sys("Next"));
    T(pE, pk_VERB_EntKnownFld, pk);
    T(pE, pk_VERB_EntHasFld, ps);
    JnTriple* pRefers = T(pE, pk_VERB_EntRefersEnt, pB);
    // The key b that comes from B is replaced by k, which is already E's own primary key. Both
    // attributes then stand for one column.
    T(T(pRefers, pk_VERB_TrpAttributeFld, pb), pk_VERB_TrpOverriddenAtrFld, pk);
    // A second entity redirects the seek of the same key to its own data field.
    JnObj* pSeeker = Ent("Seeker");
    T(pSeeker, pk_VERB_EntHasFld, ps);
    JnTriple* pSeek = T(T(pSeeker, pk_VERB_EntRefersEnt, pB), pk_VERB_TrpSeekFld, pb);
    JnTriple* pTo = T(pSeek, pk_VERB_TrpOverriddenSeekFld, ps);

    JnEnt* pEnt = Build(pE, 1);
    std::vector<JnEntAtr*> all = Atrs(pEnt);
    ASSERT_EQ(all.size(), 3u);
    // The attributes come as E's key k, the foreign key b replaced by k, and the data field s, so
    // the foreign key is at index 1.
    JnEntAtr* pForeign = all[1];
    EXPECT_EQ(pForeign->pkGetFinalAttr(), Q(pk));
    // The foreign key points to the attribute of k at index 0 instead of adding k a second time.
    // That is why no duplicate is reported below.
    EXPECT_EQ(pForeign->pkGetRedirectionAttr(), all[0]);
    JnEntAtrDsp row(pForeign);
    EXPECT_EQ(row.eGetAtrTyp(), Atr_RedirectedKey);
    EXPECT_STREQ(row.pszGetAtrTxt(nullptr, -1), "k");
    EXPECT_STREQ(row.pszGetAtrRplTxt(nullptr), "b");
    // The primary key leaves the redirected key out; the foreign key objects are those of k.
    JnContainer<JnEntAtr> keys;
    EXPECT_EQ(pEnt->iGetKeyAttributes(keys), 1);
    JnContainer<JnObj> objects;
    // Asked for the refers-to triple, the entity answers with k and not b: the replaced field is
    // gone from the real key objects.
    EXPECT_EQ(pEnt->iGetRealForeignKeyObjects(QT(pRefers), objects), 1);
    EXPECT_EQ(objects.PeekHead(), pk);
    EXPECT_FALSE(pEnt->fHasErrors());
    EXPECT_TRUE(cb().messages.empty());

    JnEnt* pSeekerEnt = Build(pSeeker, 1);
    all = Atrs(pSeekerEnt);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_TRUE(all[0]->fIsSeekKey());
    EXPECT_EQ(all[0]->pkGetSeekDfn(), QT(pTo));
    // The seek on b at index 0 points forward to s at index 1, which comes later in the list. Its
    // definition is the overriding triple, not the one that names b.
    EXPECT_EQ(all[0]->pkGetRedirectionSeek(), all[1]);
    EXPECT_EQ(all[0]->iGetError(), 0);
    EXPECT_FALSE(pSeekerEnt->fHasErrors());
}

TEST_F(EntityExpansionTest, ARelationToWhatIsNoEntityStaysEmpty)
{
    JnObj* pE = Ent("E");
    JnObj* pNotAnEntity = Fld("NotAnEntity");
    T(pE, pk_VERB_EntKnownFld, Fld("Id"));
    // T makes triples past the model's checks, which is how a field can stand where an owning
    // entity belongs.
    T(pE, pk_VERB_EntOwnedEnt, pNotAnEntity);
    JnEnt* pEnt = Build(pE, 1);
    EXPECT_EQ(Atrs(pEnt).size(), 1u);
    // The relation is kept so that the faulty triple still shows in its group, but it brings no
    // attributes and no referenced entity. The single attribute counted above is Id.
    ASSERT_EQ(pEnt->rkGetRelations(Rel_OwnedBy).iGetLength(), 1);
    EXPECT_EQ(pEnt->rkGetRelations(Rel_OwnedBy).PeekHead()->rkAttributes().iGetLength(), 0);
    EXPECT_EQ(pEnt->rkGetReferencedEntityContainer().iGetLength(), 0);
}

TEST_F(EntityExpansionTest, SelectedSharingThroughAnIsATripleSharesWithTheRelationsItBrings)
{
    // E is a P, which is owned by A (known by a); E refers to B (owned by A) sharing what the
    // is-a brings.
    JnObj* pA = Ent("A");
    JnObj* pP = Ent("P");
    JnObj* pB = Ent("B");
    JnObj* pE = Ent("E");
    JnObj* pa = Fld("a");
    T(pA, pk_VERB_EntKnownFld, pa);
    T(pP, pk_VERB_EntOwnedEnt, pA);
    T(pB, pk_VERB_EntOwnedEnt, pA);
    T(pB, pk_VERB_EntKnownFld, Fld("b"));
    JnTriple* pIsA = T(pE, pk_VERB_EntIsEnt, pP);
    JnTriple* pRefers = T(pE, pk_VERB_EntRefersEnt, pB);
    T(pRefers, pk_VERB_TrpSharingSys, Sys("Selected"));
    // The triple chosen for sharing is the is-a itself, which is no owned-by relation of E. It has
    // to be taken as the relations that come through it, here P's ownership by A.
    JnTriple* pSharing = T(pRefers, pk_VERB_TrpSharingTrp, pIsA);
    JnEnt* pEnt = Build(pE, 1);
    std::vector<JnEntAtr*> all = Atrs(pEnt);
    EXPECT_EQ(Mark(pSharing), 0);
    // The three are a from the inherited owned-by relation, a again from B's key, and b. A shared
    // attribute keeps its own place in the list.
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0]->pobjGetAtrObject(), pa);
    EXPECT_EQ(all[1]->pobjGetAtrObject(), pa);
    ASSERT_EQ(pEnt->rkGetRelations(Rel_OwnedBy).iGetLength(), 1);
    // E has no owned-by triple of its own, so the relation inherited from P rests on a virtual
    // one.
    EXPECT_TRUE(pEnt->rkGetRelations(Rel_OwnedBy).PeekHead()->pkGetRelationTriple()->fIsVirtual());
    EXPECT_EQ(all[1]->pkGetSharedAttr(), all[0]);
    EXPECT_FALSE(pEnt->fGetErrorGroupFlag(Err_Attributes));
    // The inherited relation shows the triple it came through.
    std::string strInherited = JnEntAtrDsp(all[0]).pszGetInhTxt(nullptr);
    EXPECT_NE(strInherited.find("P"), std::string::npos) << strInherited;
}
