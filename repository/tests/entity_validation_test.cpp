// Entity validation: each faulty definition marks the triple it names with its message, sets
// its error group and is logged when the entity reports; cycles of ownership and of
// replacements are marked and logged once.
#include "repository/tests/entity_fixture.h"

#include "resources/ids/entity.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

// Builds small entity models, most of them wrong in one way, and checks three outcomes: the
// message id left on a triple, the error groups of the built entity and what reaches the
// callback's log. The first test makes its whole table of faulty models before the first build,
// then builds each entity once in the reporting way and once shared. The second closes rings of
// ownership, replacement and inheritance and checks that building and expanding them comes to an
// end. Owners and replacement fields come from the helpers here, which tie them to one common base
// field.
class EntityValidationTest : public EntityModelTest {
protected:
    // An owner known by a key field, and a field that matches the key's hierarchy.
    struct Owner {
        JnObj* pEnt;
        JnObj* pKey;
        // The known-by triple itself is kept because cases use it as a node: SharesForeign shares
        // it, and the seek cases hang their seek option on it.
        JnTriple* pKnown;
    };
    Owner MakeOwner(const std::string& strName)
    {
        // Both names derive from one: MakeOwner("O3") makes entity O3 and field O3Key, so each
        // call within a test passes a different name. pKnown waits until both ends exist.
        Owner o{Ent(strName.c_str()), Fld((strName + "Key").c_str()), nullptr};
        o.pKnown = T(o.pEnt, pk_VERB_EntKnownFld, o.pKey);
        // The key gets the same parent as the fields from Matching. R4 and S4 are made without it,
        // and that alone makes them the domain mismatch cases.
        T(o.pKey, pk_VERB_FldIsFld, Base());
        return o;
    }
    JnObj* Base()
    {
        // Made on first use and then shared. GoogleTest constructs a new fixture object for each
        // test, so the pointer starts null again and does not reach into another test's model.
        if (!m_pBase) m_pBase = Fld("Base");
        return m_pBase;
    }
    JnObj* Matching(const std::string& strName)
    {
        // The result is a sibling of an owner's key, not its heir: both have Base as their direct
        // parent.
        JnObj* p = Fld(strName.c_str());
        T(p, pk_VERB_FldIsFld, Base());
        return p;
    }

    JnObj* m_pBase = nullptr;
};

TEST_F(EntityValidationTest, EachFaultyDefinitionMarksTheTripleItNamesWithItsGroup)
{
    struct Case {
        const char* pszName;
        int iMsgId;
        // Zero means that the fault is marked and logged but that no group may be set.
        int iGroups; // a bit per error group
        JnObj* pEnt = nullptr;
        JnObj* pMarked = nullptr;
    };
    std::vector<Case> cases;
    // Every entity has a key of its own, so that it has attributes.
    auto add = [&](const char* pszName, int iMsgId, int iGroups, const std::function<JnObj*(JnObj*)>& make) {
        JnObj* pEnt = Ent(pszName);
        T(pEnt, pk_VERB_EntKnownFld, Fld((std::string(pszName) + "Id").c_str()));
        // make runs here, before add returns. The lambdas capture parameters of replace and seek
        // by reference, so keeping make for a later call would leave them dangling.
        cases.push_back({pszName, iMsgId, iGroups, pEnt, make(pEnt)});
    };
    // The Err_ values are group numbers, so each is shifted into a bit of its own. A case that
    // sets two groups is the OR of both.
    const int kTemplating = 1 << Err_Templating, kRelationships = 1 << Err_Relationships;
    const int kReplacement = 1 << Err_Replacement, kAttributes = 1 << Err_Attributes;
    // The three template cases stop at the replaces triple: it names what is replaced, with no
    // triple below it to say by what.
    add("NoEntity", kMsgNoTemplateEntity, kTemplating,
        [&](JnObj* e) { return T(e, pk_VERB_EntReplacesEnt, Ent("Template")); });
    add("NoField", kMsgNoTemplateField, kTemplating,
        [&](JnObj* e) { return T(e, pk_VERB_EntReplacesFld, Fld("TemplateField")); });
    add("NoQualifier", kMsgNoTemplateQualifier, kTemplating,
        [&](JnObj* e) { return T(e, pk_VERB_EntReplacesQlf, Qlf("TemplateQualifier")); });
    // The field and the owner's key, marked or not, are still expanded, and come twice.
    add("KeyAndData", kMsgIdenticalFieldReference, kRelationships | kAttributes, [&](JnObj* e) {
        JnObj* f = Fld("Both");
        T(e, pk_VERB_EntKnownFld, f);
        // The has triple, made second, is the one expected to carry the mark, not the known-by
        // triple of the same field.
        return T(e, pk_VERB_EntHasFld, f);
    });
    add("OwnedAndRefers", kMsgIdenticalEntityReference, kRelationships | kAttributes, [&](JnObj* e) {
        Owner o = MakeOwner("Twice");
        T(e, pk_VERB_EntOwnedEnt, o.pEnt);
        return T(e, pk_VERB_EntRefersEnt, o.pEnt);
    });
    add("ShareData", kMsgSharingTargetNotRelation, kRelationships, [&](JnObj* e) {
        JnTriple* pOwned = T(e, pk_VERB_EntOwnedEnt, MakeOwner("O1").pEnt);
        // Selected is set so that the sharing target is the only fault left; NotSelected below
        // omits this triple.
        T(pOwned, pk_VERB_TrpSharingSys, Sys("Selected"));
        return T(pOwned, pk_VERB_TrpSharingTrp, T(e, pk_VERB_EntHasFld, Fld("Data")));
    });
    add("OwnerSharesKey", kMsgSharingTargetNotOwner, kRelationships, [&](JnObj* e) {
        JnTriple* pOwned = T(e, pk_VERB_EntOwnedEnt, MakeOwner("O2").pEnt);
        T(pOwned, pk_VERB_TrpSharingSys, Sys("Selected"));
        return T(pOwned, pk_VERB_TrpSharingTrp, T(e, pk_VERB_EntKnownFld, Fld("Own")));
    });
    add("SharesForeign", kMsgSharingTargetNotOwnProperty, kRelationships, [&](JnObj* e) {
        Owner o = MakeOwner("O3");
        JnTriple* pRefers = T(e, pk_VERB_EntRefersEnt, o.pEnt);
        T(pRefers, pk_VERB_TrpSharingSys, Sys("Selected"));
        // The shared triple belongs to O3 and not to the entity that refers to it.
        return T(pRefers, pk_VERB_TrpSharingTrp, o.pKnown);
    });
    add("NotSelected", kMsgSharingNotSelected, kRelationships, [&](JnObj* e) {
        JnTriple* pRefers = T(e, pk_VERB_EntRefersEnt, MakeOwner("O4").pEnt);
        return T(pRefers, pk_VERB_TrpSharingTrp, T(e, pk_VERB_EntKnownFld, Fld("Key4")));
    });
    // Replacements on the owned-by triple, of the owner's key.
    auto replace = [&](const char* pszName, int iMsgId, int iGroups, std::function<JnObj*()> by) {
        add(pszName, iMsgId, iGroups, [&](JnObj* e) {
            Owner o = MakeOwner(std::string(pszName) + "Owner");
            JnTriple* pOwned = T(e, pk_VERB_EntOwnedEnt, o.pEnt);
            JnTriple* pAttribute = T(pOwned, pk_VERB_TrpAttributeFld, o.pKey);
            // A null from by leaves the attribute triple without an override, which is the
            // NoReplacement case. With or without one, the mark is expected on the attribute
            // triple.
            if (JnObj* pBy = by()) T(pAttribute, pk_VERB_TrpOverriddenAtrFld, pBy);
            return pAttribute;
        });
    };
    replace("NoReplacement", kMsgNoReplacementField, 0, [] { return nullptr; });
    replace("Mismatched", kMsgReplacementMismatch, kReplacement, [&] {
        JnObj* p = Matching("R3");
        // R3 has Base as parent, so its domain fits and the type is what sets it apart from the
        // key.
        T(p, pk_VERB_FldTypeSys, Sys("Date"));
        return p;
    });
    replace("OtherDomain", kMsgReplacementDomainMismatch, kReplacement, [&] { return Fld("R4"); });
    // Seek redirections on the refers-to triple, of the referenced entity's seek key.
    auto seek = [&](const char* pszName, int iMsgId, int iGroups, std::function<JnObj*()> by) {
        add(pszName, iMsgId, iGroups, [&](JnObj* e) {
            Owner o = MakeOwner(std::string(pszName) + "Ref");
            // The option hangs on the referenced entity's own known-by triple, not on the
            // refers-to triple made next.
            T(o.pKnown, pk_VERB_TrpSeekSys, Sys("Next"));
            JnTriple* pRefers = T(e, pk_VERB_EntRefersEnt, o.pEnt);
            JnTriple* pSeek = T(pRefers, pk_VERB_TrpSeekFld, o.pKey);
            if (JnObj* pBy = by()) T(pSeek, pk_VERB_TrpOverriddenSeekFld, pBy);
            return pSeek;
        });
    };
    seek("NoSeek", kMsgNoSeekField, 0, [] { return nullptr; });
    seek("SeekMismatched", kMsgSeekMismatch, kReplacement, [&] {
        JnObj* p = Matching("S3");
        T(p, pk_VERB_FldTypeSys, Sys("Date"));
        return p;
    });
    seek("SeekOtherDomain", kMsgSeekDomainMismatch, kReplacement, [&] { return Fld("S4"); });
    add("SeekItself", kMsgPropertyCircularity, kReplacement, [&](JnObj* e) {
        Owner o = MakeOwner("SeekItselfRef");
        T(o.pKnown, pk_VERB_TrpSeekSys, Sys("Next"));
        JnTriple* pSeek = T(T(e, pk_VERB_EntRefersEnt, o.pEnt), pk_VERB_TrpSeekFld, o.pKey);
        // The key is redirected to itself, the shortest possible circle.
        T(pSeek, pk_VERB_TrpOverriddenSeekFld, o.pKey);
        return pSeek;
    });

    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        // Messages pile up in the callback, so without this an earlier case could satisfy
        // HasMessage.
        cb().messages.clear();
        JnEnt* pEnt = Build(c.pEnt, 1);
        ASSERT_TRUE(pEnt);
        EXPECT_EQ(Mark(c.pMarked), c.iMsgId);
        EXPECT_TRUE(cb().HasMessage(c.iMsgId));
        // The attributes are expanded before the groups are read, so that a group set during
        // expansion counts too.
        Atrs(pEnt);
        // Every group is compared, not just the expected ones, so a group set by mistake fails as
        // well.
        for (int g = 0; g < kErrGroups; ++g)
            EXPECT_EQ(pEnt->fGetErrorGroupFlag(static_cast<Err_Group>(g)), (c.iGroups >> g) & 1) << "group " << g;
        // A shared build marks the same triple and logs nothing.
        QT(c.pMarked)->SetFlag(0);
        // With the mark reset and the log emptied, what is seen next can come only from the shared
        // build.
        cb().messages.clear();
        JnEnt* pShared = Build(c.pEnt);
        EXPECT_EQ(Mark(c.pMarked), c.iMsgId);
        EXPECT_TRUE(cb().messages.empty());
        (void)pShared;
    }
}

TEST_F(EntityValidationTest, OwnershipAndReplacementCyclesAreMarkedAndLoggedOnce)
{
    JnObj* pA = Ent("A");
    JnObj* pB = Ent("B");
    JnObj* pC = Ent("C");
    JnTriple* pAB = T(pA, pk_VERB_EntOwnedEnt, pB);
    JnTriple* pBC = T(pB, pk_VERB_EntOwnedEnt, pC);
    // Closes the ring A, B, C, A. The triple is not kept, because the expected message names only
    // the first two.
    T(pC, pk_VERB_EntOwnedEnt, pA);
    T(pA, pk_VERB_EntKnownFld, Fld("ka"));
    Owner o = MakeOwner("Owner");
    JnObj* pY = Matching("Y");
    JnObj* pE = Ent("E");
    JnTriple* pOwned = T(pE, pk_VERB_EntOwnedEnt, o.pEnt);
    JnTriple* pXY = T(pOwned, pk_VERB_TrpAttributeFld, o.pKey);
    // Both replacements sit on the same owned-by triple, key by Y here and Y by key below, and so
    // form a ring of two.
    T(pXY, pk_VERB_TrpOverriddenAtrFld, pY);
    JnTriple* pYX = T(pOwned, pk_VERB_TrpAttributeFld, pY);
    T(pYX, pk_VERB_TrpOverriddenAtrFld, o.pKey);

    // I and J inherit from each other.
    JnObj* pI = Ent("I");
    JnObj* pJ = Ent("J");
    T(pI, pk_VERB_EntIsEnt, pJ);
    T(pJ, pk_VERB_EntIsEnt, pI);

    // Built without the reporting argument, so it adds nothing to the log, whose exact content is
    // checked below without a clear in between.
    EXPECT_TRUE(Build(pI)->fGetErrorGroupFlag(Err_Inheritance));
    JnEnt* pEntA = Build(pA, 1);
    ASSERT_TRUE(pEntA);
    EXPECT_EQ(Mark(pAB), kMsgPropertyCircularity);
    EXPECT_TRUE(pEntA->fGetErrorGroupFlag(Err_Relationships));
    ASSERT_EQ(cb().MessageIds(), (std::vector<int>{kMsgPropertyCircularity}));
    std::string strAB = QT(pAB)->pszGetCompUniqueName(nullptr, 0, 0);
    std::string strBC = QT(pBC)->pszGetCompUniqueName(nullptr, 0, 0);
    EXPECT_EQ(cb().messages[0].strText, "E-GNL-1107:Property circularity " + strAB + ", " + strBC);
    // The result is not needed; the call has to return although the owners form a ring.
    Atrs(pEntA);

    cb().messages.clear();
    JnEnt* pEntE = Build(pE, 1);
    EXPECT_EQ(Mark(pXY), kMsgPropertyCircularity);
    EXPECT_EQ(Mark(pYX), kMsgPropertyCircularity);
    // Two triples are marked, yet the ring is logged once.
    ASSERT_EQ(cb().MessageIds(), (std::vector<int>{kMsgPropertyCircularity}));
    std::vector<JnEntAtr*> all = Atrs(pEntE);
    ASSERT_EQ(all.size(), 1u);
    // With the replacements going round in a circle, the attribute keeps the owner's key as its
    // final field.
    EXPECT_EQ(all[0]->pkGetFinalAttr(), Q(o.pKey));
    EXPECT_TRUE(pEntE->fGetErrorGroupFlag(Err_Replacement));
}
