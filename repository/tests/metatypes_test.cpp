// Object types, verbs, verb aliases, continuation groups and allowed values, their
// names and lookups.
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmdtables.h"
#include "repository/metadata/jnmetadata.h"
#include "repository/metadata/jnmetatypes.h"

#include "testsupport/metamodel.h"
#include "testsupport/tempdir.h"
#include "testsupport/testapp.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {
// Follows the verb's own chain from Values() through Next() and copies each text, so a result can
// be compared with a plain vector. A verb without values gives an empty vector.
std::vector<std::string> ValuesOf(const JnVerb& verb)
{
    std::vector<std::string> values;
    for (JnSystemValue* p = verb.Values(); p; p = p->Next()) values.emplace_back(p->Value());
    return values;
}

// A stand-in for model objects: the metamodel only keeps and hands back their addresses.
JnObj* FakeObj(int i)
{
    // Static storage gives each index one distinct address that stays the same for the whole run,
    // so the same i can be compared across calls. The index must stay within 0 to 15, and nothing
    // may read through the pointer, since only a char lies behind it.
    static char s_objects[16];
    return reinterpret_cast<JnObj*>(&s_objects[i]);
}
} // namespace

TEST(Verb, CardinalityText)
{
    struct Case {
        const char* pszCard;
        int fSrcOne, fTagOne, iModelCard, fHasModelCard;
    };
    // The first character answers SrcOne and the second TagOne. Characters three and four set the
    // model cardinality, and they count only when the text has exactly four: "111n" gives 1 with
    // the flag set, while "11NNN" falls back to 2 with the flag clear. Since "1Nnn" and the
    // unreadable pair in "11XY" also give 2, HasModelCard is what separates a stated 2 from the
    // default. A short or empty text leaves the missing ends at 0.
    const Case kCases[] = {
        {"1N", 1, 0, 2, 0},   {"N1", 0, 1, 2, 0},   {"11", 1, 1, 2, 0},    {"111n", 1, 1, 1, 1},
        {"NN11", 0, 0, 0, 1}, {"1Nnn", 1, 0, 2, 1}, {"N1N1", 0, 1, 3, 1},  {"11XY", 1, 1, 2, 1},
        {"", 0, 0, 2, 0},     {"1", 1, 0, 2, 0},    {"11NNN", 1, 1, 2, 0},
    };
    JnObjType src(3, "ENT", "Entity", 10), tgt(15, "FLD", "Field", 10);
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.pszCard);
        JnVerb verb(&src, 23, 1, &tgt, c.pszCard, "has", 0, 0, 0, nullptr);
        EXPECT_EQ(verb.SrcOne(), c.fSrcOne);
        EXPECT_EQ(verb.TagOne(), c.fTagOne);
        EXPECT_EQ(verb.ModelCard(), c.iModelCard);
        EXPECT_EQ(verb.HasModelCard(), c.fHasModelCard);
    }
}

TEST(Verb, AliasesAndTheirNames)
{
    TestApplication app;
    // The type names are in mixed and lower case on purpose of the checks below, which expect them
    // in upper case inside the composed names.
    JnObjType src(3, "Ent", "Entity", 10), tgt(15, "fld", "Field", 10);
    JnVerb verb(&src, 23, 1, &tgt, "1N", "has", 1, 0, 0, nullptr);
    // Before the first alias is added the verb answers with a placeholder text, not a null
    // pointer.
    EXPECT_STREQ(verb.AliasName(), "<Unknown>");
    // A text without a backslash serves both directions, so the name and the inverse name are
    // equal.
    JnVerbAlias* pPlain = verb.AddAlias("has", 1);
    EXPECT_STREQ(pPlain->pszGetName(), "has");
    EXPECT_STREQ(pPlain->pszInverseName(), "has");
    EXPECT_STREQ(pPlain->IDName(), "HAS");
    // The literal holds a single backslash, which splits the text into the forward name and the
    // inverse name.
    JnVerbAlias* pSplit = verb.AddAlias("owns\\is owned by", 2);
    EXPECT_STREQ(pSplit->pszGetName(), "owns");
    EXPECT_STREQ(pSplit->pszInverseName(), "is owned by");
    // The qualified name ends in the target type, the inverse one in the source type, because the
    // inverse reads the verb from the other end.
    EXPECT_STREQ(pSplit->pszQualName(), "owns FLD");
    EXPECT_STREQ(pSplit->SandWichName(), "ENT owns FLD");
    EXPECT_STREQ(pSplit->pszInvQualName(), "is owned by ENT");
    EXPECT_EQ(pSplit->iGetId(), 2);
    EXPECT_EQ(pSplit->pkGetVerb(), &verb);
    // The alias read last answers.
    EXPECT_EQ(verb.Alias(), pSplit);
    EXPECT_STREQ(verb.AliasName(), "owns FLD");
    // Adding an alias also enters it at both types: in the source's list the newest comes first,
    // and the target counts both.
    EXPECT_EQ(src.SourceVerbs().First(), pSplit);
    EXPECT_EQ(tgt.TargetVerbs().Count(), 2);
    // Field is only reached as a target here and counts as terminal; Entity starts the verb and
    // does not.
    EXPECT_EQ(src.TerminalType(), 0);
    EXPECT_EQ(tgt.TerminalType(), 1);
    // The test deletes the aliases itself, while the verb and the types that list them still
    // exist.
    delete pPlain;
    delete pSplit;
}

TEST(Verb, AllowedValuesWithBrackets)
{
    JnObjType src(15, "FLD", "Field", 10), sys(23, "SYS", "System", 10);
    struct Case {
        const char* pszText;
        std::vector<std::string> values;
    };
    // Blanks separate values and angle brackets hold one together, keeping a double blank inside
    // it. A closing bracket ends the value even with no blank after it, so "aligned>Centre" starts
    // a new value at "Centre". A caret turns into a blank only after splitting, which is why
    // "Up^down" stays one value. An unclosed bracket runs to the end of the text, and blanks alone
    // give no value.
    const Case kCases[] = {
        {"Yes No", {"Yes", "No"}},
        {"Yes <Not known>", {"Yes", "Not known"}},
        {"<Left aligned>  <Right  aligned>Centre", {"Left aligned", "Right  aligned", "Centre"}},
        {"Up^down <a^b>", {"Up down", "a b"}},
        {"<never closed", {"never closed"}},
        {"   ", {}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.pszText);
        // Each case needs a fresh verb because AddValue appends to what the verb already holds.
        JnVerb verb(&src, 91, 1, &sys, "N1", "usage", 0, 0, 0, nullptr);
        verb.AddValue(c.pszText);
        EXPECT_EQ(ValuesOf(verb), c.values);
    }
    JnVerb verb(&src, 91, 1, &sys, "N1", "usage", 0, 0, 0, nullptr);
    verb.AddValue("Yes");
    verb.AddValue("No");
    EXPECT_EQ(ValuesOf(verb), (std::vector<std::string>{"Yes", "No"}));
    // The comparison is exact: a different case or a trailing blank makes the value unknown.
    EXPECT_EQ(verb.CheckValue("No"), 1);
    EXPECT_EQ(verb.CheckValue("no"), 0);
    EXPECT_EQ(verb.CheckValue("No "), 0);
    EXPECT_TRUE(sys.SysValue());
    EXPECT_TRUE(sys.fIsConstant());
    EXPECT_TRUE(sys.SystemType());
}

TEST(Verb, ShapeAndImplementationTests)
{
    TestApplication app;
    TempDir dir;
    auto meta = LoadTypeFileText(app, dir,
                                 "Type 21 NME Name\nType 15 FLD Field\n"
                                 "Verb 1 1 15 21 - NN - plain\nVerb 2 1 15 21 - NN - noninherit\n"
                                 "Verb 3 1 15 15 - NN - noninherit field\nVerb 4 1 15 21 - NN - usage\n"
                                 "Verb 5 1 15 21 - NN - doc\nVerb 6 1 15 21 O NN - owned\n"
                                 "Verb 7 1 15 21 - NN - class\nVerb 8 1 15 21 - NN - template\n"
                                 "Verb 9 1 15 21 - NN - template usage\n");
    // The known Name type decides the non-inherit rule.
    pk_TYPE_Name = meta->pkGetType(21);
    // The result is used without a null check, so each id passed here must have a Verb line in the
    // text above.
    auto v = [&](int id) { return meta->Verbs().Find(id); };
    // The flags are set in code; the words at the end of the Verb lines are only descriptions.
    // Verbs 2 and 3 get the same flag but differ in their target, Name against Field.
    v(2)->SetNonInherit();
    v(3)->SetNonInherit();
    v(4)->SetUsage();
    v(5)->SetDocumentary();
    v(6)->SetNonImplementation();
    v(7)->SetClass();
    v(8)->SetTemplate();
    v(9)->SetTemplate();
    v(9)->SetUsage();
    struct Case {
        int id;
        bool bAffects, bShape;
    };
    // Non-inherit removes verb 2 from the shape because it leads to Name, yet it still affects the
    // implementation; verb 3 leads to Field and keeps both. Usage, documentary and
    // non-implementation verbs lose both answers. Verb 9 has the template and the usage flag, and
    // the template flag wins: compare it with verb 4, which has usage alone.
    const Case kCases[] = {{1, true, true},   {2, true, false}, {3, true, true}, {4, false, false}, {5, false, false},
                           {6, false, false}, {7, true, true},  {8, true, true}, {9, true, true}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(v(c.id)->bAffectsImplementation(), c.bAffects);
        EXPECT_EQ(v(c.id)->bShapeVerb(), c.bShape);
    }
    // Verb 6 differs from verb 1 by the O in its line and by SetNonImplementation, and it is the
    // one that refuses change.
    EXPECT_FALSE(v(6)->fCanChange());
    EXPECT_TRUE(v(1)->fCanChange());
}

TEST(ObjType, ScopeDepthFollowsTheOrderOfOwningVerbs)
{
    JnObjType a(1, "AAA", "A", 10), b(2, "BBB", "B", 10), c(3, "CCC", "C", 10);
    c.AddScopingType(&b); // b's depth is still 0 here
    b.AddScopingType(&a);
    // A type takes the depth of its scoping type plus one at the moment of the call. C saw B at 0
    // and got 1; B's later rise to 1 is not passed on, so C stays at 1 until B is added to it
    // again, which gives 1 + 1 = 2. Load order therefore matters.
    EXPECT_EQ(b.ScopeDepth(), 1);
    EXPECT_EQ(c.ScopeDepth(), 1);
    c.AddScopingType(&b);
    EXPECT_EQ(c.ScopeDepth(), 2);
    // A type that scopes itself has no finite depth, so it gets the fixed value 999 instead of
    // counting up.
    a.AddScopingType(&a);
    EXPECT_EQ(a.ScopeDepth(), 999);
    // Being passed as a scoping type is what makes a type able to scope: A was passed for B and
    // for itself, C for nobody.
    EXPECT_TRUE(a.CanScope());
    EXPECT_FALSE(c.CanScope());
}

TEST(ObjType, ScopedTypesKeepDuplicatesAndOwningVerbLookup)
{
    JnObjType ent(3, "ENT", "Entity", 10), fld(15, "FLD", "Field", 10), msg(4, "MSG", "Message", 10);
    JnVerb has(&ent, 23, 1, &fld, "1N", "has", 1, 0, 0, nullptr);
    JnVerb knows(&ent, 26, 1, &fld, "1N", "knows", 1, 0, 0, nullptr);
    JnVerb sends(&ent, 18, 1, &msg, "1N", "sends", 1, 0, 0, nullptr);
    ent.SetOwningVerb(&has);
    ent.SetOwningVerb(&knows);
    ent.SetOwningVerb(&sends);
    JnMdContainer<JnObjType> scoped(true);
    // This entry must not survive the call below. The three owning verbs, newest first, give
    // Message, Field, Field; if the container were not emptied first, Message would also stand at
    // position 1.
    scoped.Add(&msg);
    // One entry is made per owning verb, not per type, so Field appears twice because "has" and
    // "knows" both own it.
    EXPECT_EQ(ent.iGetScopedTypes(scoped), 3);
    EXPECT_EQ(scoped.At(0), &msg);
    EXPECT_EQ(scoped.At(1), &fld);
    EXPECT_EQ(scoped.At(2), &fld);
    // The owning verb added last is met first.
    EXPECT_EQ(ent.pkGetOwningVerb(&fld), &knows);
    // A null type and a type that no owning verb leads to are both answered with null.
    EXPECT_EQ(ent.pkGetOwningVerb(nullptr), nullptr);
    EXPECT_EQ(ent.pkGetOwningVerb(&ent), nullptr);
    // Owning verbs do not count as template verbs, so Field is not found here although two owning
    // verbs lead to it.
    EXPECT_EQ(ent.pkGetTemplateVerb(&fld), nullptr);
}

TEST(ObjType, ObjectTableKeysAndWalk)
{
    JnObjType ent(3, "ENT", "Entity", 3);
    // The requested size of 3 is raised: the table has 10 buckets.
    EXPECT_EQ(ent.Objects().Buckets(), 10);
    ent.Objects().Add(FakeObj(1), 101);
    ent.Objects().Add(FakeObj(2), 102);
    // The old key is needed to find the entry, which then answers only to the new one. Negative
    // keys are valid, so a key's sign says nothing about whether the object is in the table.
    ent.ChangeKey(FakeObj(1), 101, -5);
    EXPECT_EQ(ent.Objects().Find(101), nullptr);
    EXPECT_EQ(ent.Objects().Find(-5), FakeObj(1));
    ent.RemoveObj(FakeObj(2), 102);
    EXPECT_EQ(ent.GetFirst(), FakeObj(1));
    EXPECT_EQ(ent.GetNext(), nullptr);
}

TEST(Metamodel, HashTableWalksAreIndependent)
{
    JnMdHashTable<int> table(10);
    int a = 1, b = 2, c = 3, d = 4;
    table.Add(&a, 1);
    table.Add(&b, 11); // same bucket as 1, at its head
    table.Add(&c, 2);
    table.Add(&d, -3);
    // Elements come bucket by bucket, and within a bucket the newest first. With 10 buckets, keys
    // 1 and 11 collide, so b stands before a; c under key 2 follows, and d under the negative key
    // comes last.
    EXPECT_EQ(table.Elements(), (std::vector<int*>{&b, &a, &c, &d}));
    EXPECT_EQ(table.GetFirst(), &b);
    // Taking all elements must not move the cursor of the GetFirst and GetNext walk; the next step
    // below still gives a.
    std::vector<int*> inner = table.Elements();
    EXPECT_EQ(inner.size(), 4u);
    EXPECT_EQ(table.GetNext(), &a);
    // Removing the element just walked keeps the walk on the next one.
    table.Remove(1);
    EXPECT_EQ(table.GetNext(), &c);
    EXPECT_EQ(table.GetNext(), &d);
    EXPECT_EQ(table.GetNext(), nullptr);
    // Two elements now share key 11, and a lookup by key meets the one added last.
    table.Add(&a, 11);
    EXPECT_EQ(table.Find(11), &a);
    // Giving the element as well as the key picks one of several with an equal key, so b goes and
    // a stays.
    EXPECT_EQ(table.Remove(11, &b), 1);
    EXPECT_EQ(table.Find(11), &a);
}

TEST(Metamodel, IntrusiveListIgnoresANodeAlreadyInAList)
{
    JnMdListHead<JnSystemValue> first, second;
    JnSystemValue a("a"), b("b");
    first.AddTail(&a);
    first.AddTail(&b);
    // The links live in the node itself, so it can be in one list at a time. The add is ignored
    // without an error and the node stays where it was; to move it, unlink it first as below.
    second.AddHead(&a);
    EXPECT_TRUE(second.IsEmpty());
    // Removing the head must move First on to b while Last stays, as b is now the only node.
    first.UnLink(&a);
    EXPECT_EQ(first.First(), &b);
    EXPECT_EQ(first.Last(), &b);
    second.AddHead(&a);
    EXPECT_EQ(second.First(), &a);
    EXPECT_EQ(a.Next(), nullptr);
    // The nodes are declared after the lists and so are destroyed before them; both are unlinked
    // while everything still exists.
    second.UnLink(&a);
    first.UnLink(&b);
    EXPECT_TRUE(first.IsEmpty());
}

namespace {
// Entities have fields; triples of either continue into a qualifier, and the qualifier
// triples continue into a field.
const char* const kChainFile = "Type 3 ENT Entity\nType 15 FLD Field\nType 6 QLF Qualifier\nType 200 TRP Triple\n"
                               "Verb 23 1 3 15 O 1N - has\nVerb 26 2 3 15 -  NN - is   known by\n"
                               "ContGroup 1 Fields 23 26\n"
                               "ContVerb 12 3 1 6 - Q N1 - for\n"
                               "ContGroup 2 Qualifiers 12\n"
                               "ContVerb 13 4 2 15 - - N1 - with\n"
                               "VerbAlias 1 23 has\\is of\nVerbAlias 2 26 is known by  \nVerbAlias 3 12 for\n"
                               "VerbAlias 4 13 with\nVerbAlias 5 13 using\n";
} // namespace

TEST(VerbNames, FullAndResolveNames)
{
    TestApplication app;
    TempDir dir;
    auto meta = LoadTypeFileText(app, dir, kChainFile);
    JnVerb* pHas = meta->Verbs().Find(23);
    JnVerb* pKnown = meta->Verbs().Find(26);
    JnVerb* pFor = meta->Verbs().Find(12);
    JnVerb* pWith = meta->Verbs().Find(13);
    // The alias name ends in the target type, and the full name puts the source type in front. For
    // a verb that does not continue a group, the resolve name is the same as the full name.
    EXPECT_STREQ(pHas->GetAliasName(), "has FLD");
    EXPECT_STREQ(pHas->GetFullName(), "ENT has FLD");
    EXPECT_STREQ(pHas->GetResolveName(), "ENT has FLD");
    // Runs of blanks collapse and trailing ones go.
    EXPECT_STREQ(pKnown->GetFullName(), "ENT is known by FLD");
    // A continuing verb starts at a triple, so its full name begins with TRP and does not tell
    // which triples it continues.
    EXPECT_STREQ(pFor->GetFullName(), "TRP for QLF");
    // Members in the group's order (the member read last first), then the verb itself.
    EXPECT_STREQ(pFor->GetResolveName(), "ENT is known by FLD/ENT has FLD ... for QLF");
    // Resolving works back through the groups: "with" continues the group holding "for", which
    // itself continues "Fields". The last part says "using" because alias 5 was read after alias
    // 4.
    EXPECT_STREQ(pWith->GetResolveName(), "ENT is known by FLD/ENT has FLD ... for QLF ... using FLD");
    // With 1 the caller gets the full name. With 0 the text is built in the application's shared
    // work buffer, so it lasts only until that buffer is used again; copy it if it must be kept.
    EXPECT_STREQ(pszJNVerbName(pWith, 1), "TRP using FLD");
    EXPECT_EQ(pszJNVerbName(pWith, 0), app.pWorkBuf);
    // Names are made once; a later alias does not change them.
    meta->Alias().Add(pHas->AddAlias("holds", 99), 99);
    pHas->MakeNames();
    EXPECT_STREQ(pHas->GetFullName(), "ENT has FLD");
}

TEST(VerbNames, LinksToTypeFollowContinuations)
{
    TestApplication app;
    TempDir dir;
    auto meta = LoadTypeFileText(app, dir, kChainFile);
    JnVerb* pHas = meta->Verbs().Find(23);
    JnVerb* pKnown = meta->Verbs().Find(26);
    JnVerb* pFor = meta->Verbs().Find(12);
    JnVerb* pWith = meta->Verbs().Find(13);
    JnMdContainer<JnVerb> links;
    // "for" leads straight to the qualifier, so the path is the verb alone. The same container is
    // passed to each call below and holds only the latest result.
    pFor->LinksToType(meta->pkGetType(6), links);
    EXPECT_EQ(links.Count(), 1);
    // "has" reaches a qualifier through "for"; "for" reaches a field through "with" once per alias.
    pHas->LinksToType(meta->pkGetType(6), links);
    EXPECT_EQ(std::vector<JnVerb*>(links.begin(), links.end()), (std::vector<JnVerb*>{pHas, pFor}));
    pFor->LinksToType(meta->pkGetType(15), links);
    EXPECT_EQ(std::vector<JnVerb*>(links.begin(), links.end()), (std::vector<JnVerb*>{pFor, pWith, pWith}));
    // The type joins the paths of its verbs, newest first. "is known by" ends at Field itself and
    // gives one entry, then its continuation through "for" adds "with" once per alias; "has"
    // repeats the same pattern, which makes 4 + 4 = 8 entries.
    meta->pkGetType(3)->LinksToType(meta->pkGetType(15), links);
    EXPECT_EQ(std::vector<JnVerb*>(links.begin(), links.end()),
              (std::vector<JnVerb*>{pKnown, pFor, pWith, pWith, pHas, pFor, pWith, pWith}));
}

TEST(VerbNames, GroupContinuedByItsOwnMemberEnds)
{
    TestApplication app;
    TempDir dir;
    auto meta = LoadTypeFileText(app, dir,
                                 "Type 3 ENT Entity\nType 15 FLD Field\nType 200 TRP Triple\n"
                                 "Verb 23 1 3 15 - 1N - has\nContGroup 1 Fields 23\n"
                                 "ContVerb 12 3 1 15 - - N1 - of\nVerbAlias 1 23 has\nVerbAlias 2 12 of\n");
    // The file cannot make the continuing verb a member of the group it continues; code can.
    JnVerb* pOf = meta->Verbs().Find(12);
    // This closes a loop: the verb is now a member of the very group it continues, so following
    // members without a stop would not end.
    meta->GetContGroup(1)->AddVerb(pOf);
    // Inside its own resolve name the verb is written with its full name, "TRP of FLD", instead of
    // being resolved again. That is what ends the recursion.
    EXPECT_STREQ(pszJnGetResolveVerbName(pOf), "TRP of FLD/ENT has FLD ... of FLD");
    JnMdContainer<JnVerb> links;
    // The verb reaches Field directly and is listed once; its continuation by itself is not
    // followed again.
    pOf->LinksToType(meta->pkGetType(15), links);
    EXPECT_EQ(std::vector<JnVerb*>(links.begin(), links.end()), std::vector<JnVerb*>{pOf});
}

TEST_F(MetamodelTest, LookupsOfTypesAndConfigurationNames)
{
    // The lookup goes by the long name and ignores case.
    EXPECT_EQ(JnMetaData::FindObjType("entity"), pk_TYPE_Entity);
    EXPECT_EQ(JnMetaData::FindObjType("ENTITY"), pk_TYPE_Entity);
    EXPECT_EQ(JnMetaData::FindObjType("no such type"), nullptr);
    EXPECT_EQ(meta().pkGetType(3), pk_TYPE_Entity);
    // For flavor and language -1 means none was chosen and has its own text, while for a level -1
    // is just another unknown id.
    EXPECT_STREQ(NameFlavor(-1), "<none>");
    EXPECT_STREQ(NameLanguage(-1), "<none>");
    EXPECT_STREQ(NameLevel(-1), "<Unknown>");
    EXPECT_STREQ(NameFlavor(7), "<Unknown>");
    EXPECT_STREQ(pszJNGetVersionDesc(7), "<Unknown>");
    auto* pLevel = new JnLevel("Production", "Released work", 0x03000002, 5);
    meta().Levels().Add(pLevel, pLevel->iGetId());
    EXPECT_STREQ(NameLevel(0x03000002), "Production");
    EXPECT_STREQ(pszJNGetLevelDesc(0x03000002), "Released work");
    EXPECT_EQ(GetLevel(0x03000002), pLevel);
    // The whole id is the key, so its low part alone finds nothing.
    EXPECT_EQ(GetLevel(2), nullptr);
    // Deleting a level also takes it out of the metamodel's table, so no separate removal is
    // needed and the lookup afterwards gives null.
    delete pLevel;
    EXPECT_EQ(GetLevel(0x03000002), nullptr);
}

TEST_F(MetamodelTest, BuildImplementationAndLargePropertyOfKnownTypes)
{
    struct Case {
        JnObjType* pType;
        JnVerb* pBuild;
        JnVerb* pImpl;
        int iProp;
    };
    // Page, Panel and Report share Function's verbs. Code library, HTML, WML and XML have an
    // implementation verb but no build verb, so one must not be concluded from the other.
    // Function's property 0 is a real answer, different from the -1 of Table or Entity, so it
    // cannot be tested as true or false.
    const Case kCases[] = {
        {pk_TYPE_Function, pk_VERB_FncImplementSys, pk_VERB_FncLanguageSys, 0},
        {pk_TYPE_Page, pk_VERB_FncImplementSys, pk_VERB_FncLanguageSys, 17},
        {pk_TYPE_Panel, pk_VERB_FncImplementSys, pk_VERB_FncLanguageSys, 6},
        {pk_TYPE_Report, pk_VERB_FncImplementSys, pk_VERB_FncLanguageSys, 7},
        {pk_TYPE_Table, pk_VERB_TblImplementSys, pk_VERB_TblLanguageSys, -1},
        {pk_TYPE_Topic, pk_VERB_TpcImplementSys, pk_VERB_TpcLanguageSys, 10},
        {pk_TYPE_View, pk_VERB_VwImplementSys, pk_VERB_VwLanguageSys, -1},
        {pk_TYPE_Package, pk_VERB_PkgImplementSys, pk_VERB_PkgLanguageSys, -1},
        {pk_TYPE_CodeLibrary, nullptr, pk_VERB_CdlLanguageSys, -1},
        {pk_TYPE_HTML, nullptr, pk_VERB_HtmLanguageSys, -1},
        {pk_TYPE_WML, nullptr, pk_VERB_WmlLanguageSys, -1},
        {pk_TYPE_XML, nullptr, pk_VERB_XmlLanguageSys, -1},
        {pk_TYPE_Entity, nullptr, nullptr, -1},
        {pk_TYPE_Comment, nullptr, nullptr, 1},
        {pk_TYPE_Diagram, nullptr, nullptr, 2},
        {pk_TYPE_Label, nullptr, nullptr, 4},
        {pk_TYPE_Value, nullptr, nullptr, 8},
        {pk_TYPE_Message, nullptr, nullptr, 9},
        {pk_TYPE_SourceCode, nullptr, nullptr, 12},
        {pk_TYPE_List, nullptr, nullptr, 15},
    };
    for (const Case& c : kCases) {
        // Stops the test before the next line reads the name through a null type pointer.
        ASSERT_NE(c.pType, nullptr);
        SCOPED_TRACE(c.pType->pszGetName());
        EXPECT_EQ(c.pType->GetBuildVerb(), c.pBuild);
        EXPECT_EQ(c.pType->GetImplVerb(), c.pImpl);
        EXPECT_EQ(static_cast<int>(c.pType->eGetLPType()), c.iProp);
    }
    for (JnObjType* p : {pk_TYPE_Table, pk_TYPE_View, pk_TYPE_Topic, pk_TYPE_Package, pk_TYPE_Function})
        EXPECT_TRUE(p->fCanGen());
    // Panel has a build verb but cannot be generated, so having such a verb is not enough for
    // fCanGen.
    EXPECT_FALSE(pk_TYPE_Panel->fCanGen());
}

namespace {
// The operations are plain functions without a context argument, so they record into globals.
// These outlive a single test, and a test must clear them before it counts.
std::vector<JnObj*> g_deleted;
std::vector<JnObj*> g_visited;
// Only object 2 is reported as in use, which lets one test compare kept and deleted objects.
int InUse(JnObj* pObj) { return pObj == FakeObj(2); }
void Delete(JnObj* pObj) { g_deleted.push_back(pObj); }
void Visit(JnObj* pObj) { g_visited.push_back(pObj); }
// Both visiting operations record into the same list, so counts there are the sum of the two.
const JnMdObjectOps kOps = {Delete, InUse, Visit, Visit};

// The shipped metamodel whose types reach their objects through the operations above.
class MetamodelObjectOpsTest : public testing::Test {
protected:
    TestApplication app;
    // Must stay below app, because members are built in this order and this one is given app.
    ShippedMetamodel shipped{app, kOps};
    JnMetaData& meta() { return shipped.meta(); }
};
} // namespace

TEST_F(MetamodelObjectOpsTest, ClearKeepsPanelsInUseAndForgetsTriples)
{
    g_deleted.clear();
    g_visited.clear();
    pk_TYPE_Panel->Objects().Add(FakeObj(1), 1);
    pk_TYPE_Panel->Objects().Add(FakeObj(2), 2);
    pk_TYPE_Entity->Objects().Add(FakeObj(3), 3);
    pk_TYPE_Entity->Objects().Add(FakeObj(4), 4);
    pk_TYPE_Triple->Objects().Add(FakeObj(5), 5);
    // The same address goes into the triple type's table and the verb's triple list, as both must
    // let go of it in Clear.
    pk_VERB_EntHasFld->GetTriples().Add(reinterpret_cast<JnTriple*>(FakeObj(5)));
    meta().ClearVisibility();
    // Clearing the visibility reaches the triple only, not the two panels or the two entities.
    EXPECT_EQ(g_visited, std::vector<JnObj*>{FakeObj(5)});
    pk_TYPE_Entity->ClearVisited();
    // The one visit from before plus the two entities.
    EXPECT_EQ(g_visited.size(), 3u);
    meta().Clear();
    // The in-use panel (an entity is never kept) stays alive but leaves the table.
    EXPECT_EQ(std::count(g_deleted.begin(), g_deleted.end(), FakeObj(2)), 0);
    // Five objects were added and one is in use, which leaves 1, 3, 4 and 5. The triple is deleted
    // once although two places held it.
    EXPECT_EQ(g_deleted.size(), 4u);
    EXPECT_EQ(pk_TYPE_Panel->Objects().Count(), 0);
    EXPECT_EQ(pk_TYPE_Entity->Objects().Count(), 0);
    EXPECT_TRUE(pk_VERB_EntHasFld->GetTriples().IsEmpty());
}
