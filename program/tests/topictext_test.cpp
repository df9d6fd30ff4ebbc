// Help topic text in the started program: the stored set loaded and saved, references between
// stored and edited form, and a topic flattened into plain text with the topics it embeds.
#include "program/tests/programfixture.h"

#include "program/gen/base/jngentpc.h"
#include "program/main/jnstructlp.h"

#include "panel/prop/jnpropset.h"
#include "panel/prop/jnstorevalue.h"

#include "repository/lclmdl/jnaliastbl.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/lclmdl/jnmdlfile.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"
#include "repository/object/jnobjfullname.h"
#include "repository/property/jnlargeprop.h"

#include "platform/ryutil/jnfiledesc.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {
// The stored form of a reference to the object.
std::string Stored(JnObj* pObj)
{
    char sz[48];
    std::snprintf(sz, sizeof sz, "%ld\v%d", static_cast<long>(pObj->surGetSurrogate()),
                  static_cast<int>(pObj->pkGetObjType()->iGetId()));
    return sz;
}

} // namespace

class TopicTextTest : public OpenedProgramTest {
protected:
    void SetUp() override
    {
        OpenedProgramTest::SetUp();
        if (HasFatalFailure()) return;
        ModelObjects::AllowEdits();
    }

    // A topic whose text set holds the three texts, written as the topic editor stores them.
    JnObj* Topic(const char* pszName, const std::string& strBody, const std::string& strTitle = "Title",
                 const std::string& strKeywords = "")
    {
        JnObj* pTopic = ModelObjects::Obj(pszName, pk_TYPE_Topic);
        SetText(pTopic, strBody, strTitle, strKeywords);
        return pTopic;
    }
    static void SetText(JnObj* pTopic, const std::string& strBody, const std::string& strTitle,
                        const std::string& strKeywords)
    {
        JnLargeProperty* pProp = pTopic->pkGetLargeProperty(LP_TOPIC);
        ASSERT_NE(pProp, nullptr);
        JnPropSet set(pTopic, 0);
        set.fAddProperty(kTopicBodyProp, PVT_TEXT, 0);
        set.fAddProperty(kTopicTitleProp, PVT_TEXT, 0);
        set.fAddProperty(kTopicKeywordsProp, PVT_TEXT, 0);
        set.fSetPropertyValue(kTopicBodyProp, strBody.c_str());
        set.fSetPropertyValue(kTopicTitleProp, strTitle.c_str());
        set.fSetPropertyValue(kTopicKeywordsProp, strKeywords.c_str());
        JnFileDesc file;
        ASSERT_TRUE(pProp->fOpen(file, IO_WRITE));
        LONG lStart = file.Where();
        ASSERT_TRUE(set.fSave(file, 0));
        pProp->iGetLength() = file.Where() - lStart;
    }
    static std::string Built(JnObj* pTopic)
    {
        JnGenTpc gen(pTopic, nullptr);
        return gen.pszBuildText().str();
    }
};

TEST_F(TopicTextTest, LoadingGivesTheThreeTextsOrNothing)
{
    struct Case {
        const char* pszName;
        std::string strBody, strTitle, strKeywords;
        int iLoaded;
        int iBlankTitleMessages;
    };
    const Case cases[] = {
        {"Whole", ".N Ordering\r\nline two", "Ordering", "order\vsale\v", 1, 0},
        // An empty body loads as no text even with title and keywords.
        {"No Body", "", "A title", "key\v", 0, 0},
        // A blank title is reported; the topic still loads.
        {"No Title", "Body", "", "", 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        JnObj* pTopic = Topic(c.pszName, c.strBody, c.strTitle, c.strKeywords);
        const int iBefore = Messages("Title is blank");
        JnGenTpc gen(pTopic, nullptr);
        EXPECT_EQ(gen.fLoadTopic(), c.iLoaded);
        EXPECT_EQ(Messages("Title is blank") - iBefore, c.iBlankTitleMessages);
        EXPECT_EQ(gen.rGetBodyText().str(), c.iLoaded ? c.strBody : "");
        EXPECT_EQ(gen.rGetTitle().str(), c.iLoaded ? c.strTitle : "");
        EXPECT_EQ(gen.rGetKeywords().str(), c.iLoaded ? c.strKeywords : "");
    }
    // A topic without text and a topic whose set cannot be read.
    JnGenTpc none(ModelObjects::Obj("Empty Topic", pk_TYPE_Topic), nullptr);
    EXPECT_EQ(none.fLoadTopic(), 0);
    JnObj* pBad = ModelObjects::Obj("Bad Topic", pk_TYPE_Topic);
    JnLargeProperty* pProp = pBad->pkGetLargeProperty(LP_TOPIC);
    ASSERT_NE(pProp, nullptr);
    {
        JnFileDesc file;
        ASSERT_TRUE(pProp->fOpen(file, IO_WRITE));
        // Five properties announced, one half written.
        const char abJunk[] = "\x05\x00\x06\x00\x01\x00";
        ASSERT_TRUE(file.fWrite(abJunk, 6));
        pProp->iGetLength() = 6;
    }
    const int iBefore = Messages("DGM1275");
    JnGenTpc bad(pBad, nullptr);
    EXPECT_EQ(bad.fLoadTopic(), 0);
    EXPECT_EQ(Messages("DGM1275") - iBefore, 1);
}

TEST_F(TopicTextTest, FlatteningFollowsTheMarkupAndEmbedsEachTopicOnce)
{
    JnObj* pField = ModelObjects::Obj("Order Number", pk_TYPE_Field);
    JnObj* pQuoted = ModelObjects::Obj("Tom's Field", pk_TYPE_Field);
    const std::string strNarrative = "Jerry's\r\n\tline";
    ASSERT_TRUE(pQuoted->SaveFromBuf(LP_NARRATIVE, strNarrative.c_str(), static_cast<LONG>(strNarrative.size())));
    struct Case {
        const char* pszName;
        std::string strBody;
        std::string strBuilt;
    };
    const std::vector<Case> cases = {
        {"Plain", "It's one..two\r\nthree. Four", "It''s one.two\nthree. Four"},
        // Group text is dropped; line ends, periods and apostrophes inside it stay.
        {"Groups", "a{\\uldb b'c.}d", "a''.d"},
        // A field by name, jump and embed gives its name as a reader sees it, with no type.
        {"Field", "See @<" + Stored(pField) + ">@ and #<" + Stored(pField) + ">#.",
         "See Order Number and Order Number."},
        // A reference without ">" stands with the rest of the text, apostrophes doubled.
        {"Unclosed", "x @<12\v3 and more", "x @<12\v3 and more"},
        {"Unclosed Quote", "x @<12\v3 isn't", "x @<12\v3 isn''t"},
        // A narrative's and a name's apostrophes are doubled too: the text is one quoted string.
        {"Narrative", "$<" + Stored(pQuoted) + ">$", "Jerry''s\n\tline"},
        {"Name", "@<" + Stored(pQuoted) + ">@", "Tom''s Field"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        EXPECT_EQ(Built(Topic(c.pszName, c.strBody)), c.strBuilt);
    }

    // A deleted object's reference flattens to nothing and is reported with its stored text.
    JnObj* pMissing = Topic("Missing", "a#<999999\v" + std::to_string(pk_TYPE_Field->iGetId()) + ">#b");
    const int iBefore = Messages("TPC1031");
    EXPECT_EQ(Built(pMissing), "ab");
    EXPECT_EQ(Messages("TPC1031") - iBefore, 1);

    // A topic that embeds itself occurs once more where it embeds itself, and no more.
    JnObj* pSelf = ModelObjects::Obj("Self", pk_TYPE_Topic);
    SetText(pSelf, "[#<" + Stored(pSelf) + ">#]", "Self", "");
    EXPECT_EQ(Built(pSelf), "[[]]");
    // Two topics embedding each other: each at most once.
    JnObj* pA = ModelObjects::Obj("Topic A", pk_TYPE_Topic);
    JnObj* pB = ModelObjects::Obj("Topic B", pk_TYPE_Topic);
    SetText(pA, "A(#<" + Stored(pB) + ">#)", "A", "");
    SetText(pB, "B(#<" + Stored(pA) + ">#)", "B", "");
    EXPECT_EQ(Built(pA), "A(B(A()))");
    // A link to a topic keeps the topic's name at its hot spot; the jump target adds nothing.
    JnObj* pJump = Topic("Jumper", "go {\\uldb @<" + Stored(pB) + ">@}^<" + Stored(pB) + ">^ now");
    EXPECT_EQ(Built(pJump), "go Topic B now");
}

TEST_F(TopicTextTest, StoredReferencesAreShiftedAndUnknownOnesStayUnresolved)
{
    JnObj* pField = ModelObjects::Obj("Customer Number", pk_TYPE_Field);
    JnObj* pTopic = Topic("Shifted", "x");
    JnLargeProperty* pProp = pTopic->pkFindLargeProperty(LP_TOPIC, 1);
    ASSERT_NE(pProp, nullptr);
    JnGenTpc gen(pTopic, nullptr);
    EXPECT_EQ(gen.pkFindReference(Stored(pField).c_str()), pField);
    // A negative surrogate is a temporary one, moved by the property's shift.
    const LONG lOld = pProp->SurrogateShift();
    pProp->SurrogateShift() = pField->surGetSurrogate() + 5;
    EXPECT_EQ(gen.pkFindReference(("-5\v" + std::to_string(pk_TYPE_Field->iGetId())).c_str()), pField);
    pProp->SurrogateShift() = lOld;
    // No such type, no such object, no numbers.
    EXPECT_EQ(gen.pkFindReference(("1\v" + std::to_string(30000)).c_str()), nullptr);
    EXPECT_EQ(gen.pkFindReference(("999999\v" + std::to_string(pk_TYPE_Field->iGetId())).c_str()), nullptr);
    EXPECT_EQ(gen.pkFindReference("abc"), nullptr);
}

TEST_F(TopicTextTest, SavingThenLoadingGivesTheSameTexts)
{
    JnObj* pOther = Topic("Customers", "About customers", "Customers");
    JnObj* pField = ModelObjects::Obj("Customer Name", pk_TYPE_Field);
    JnObj* pTopic = Topic("Ordering", "x", "Ordering");
    const std::string strEdited = ".H1 Orders\r\nSee {\\uldb @<" + FullName(pOther) + ">@}^<" + FullName(pOther) +
                                  ">^ and $<" + FullName(pField) + ">$, not @<No Such Thing>@.";
    {
        JnGenTpc gen(pTopic, nullptr);
        gen.rGetBodyText() = strEdited.c_str();
        gen.rGetTitle() = "Ordering";
        gen.rGetKeywords() = "order\vsale\v";
        ASSERT_EQ(gen.fSaveTopic(), 1);
    }
    JnGenTpc gen(pTopic, nullptr);
    ASSERT_EQ(gen.fLoadTopic(), 1);
    // Stored: the objects by surrogate and type; the name that resolves to nothing as it was.
    EXPECT_NE(gen.rGetBodyText().str().find("@<" + Stored(pOther) + ">@"), std::string::npos);
    EXPECT_NE(gen.rGetBodyText().str().find("^<" + Stored(pOther) + ">^"), std::string::npos);
    EXPECT_NE(gen.rGetBodyText().str().find("$<" + Stored(pField) + ">$"), std::string::npos);
    EXPECT_NE(gen.rGetBodyText().str().find("@<No Such Thing>@"), std::string::npos);
    EXPECT_EQ(gen.rGetTitle().str(), "Ordering");
    EXPECT_EQ(gen.rGetKeywords().str(), "order\vsale\v");
    JnContainer<JnObj> found;
    RyString strOut;
    EXPECT_EQ(gen.ResolveReferences(strOut, &found).str(), strEdited);
    EXPECT_EQ(found.iGetLength(), 3);
    // Without a topic property nothing resolves.
    JnGenTpc none(ModelObjects::Obj("No Text", pk_TYPE_Topic), nullptr);
    EXPECT_EQ(none.ResolveReferences(strOut, nullptr).str(), "");
}

TEST_F(TopicTextTest, ALibraryTopicsReferencesMapThroughItsAliasTable)
{
    auto Renumber = [](JnObj* pObj, LONG sur) {
        pObj->pkGetObjType()->ChangeKey(pObj, pObj->surGetSurrogate(), sur);
        pObj->surSetSurrogate(sur);
        return pObj;
    };
    JnObj* pOwner = Renumber(ModelObjects::Obj("Library Topic", pk_TYPE_Topic), 0x03000001);
    JnObj* pTarget = Renumber(ModelObjects::Obj("Library Field", pk_TYPE_Field), 0x05000010);
    // Library 3 numbers library 5 as its model 2; both are attached to this model.
    JnLocalMdl* pMdl = ModelObjects::mdl();
    pMdl->AddModel(3, "LIB3", 1);
    pMdl->AddModel(5, "LIB5", 1);
    pMdl->pInitAliasTbl(3)->SetAlias(2, 5);
    JnStructuredLargeProperty prop(LP_TOPIC, pOwner);
    ASSERT_NE(prop.pGetAliasTbl(), nullptr);
    const std::string strType = "\v" + std::to_string(pk_TYPE_Field->iGetId());
    EXPECT_EQ(pkResolveStoredReference(&prop, (std::to_string(0x02000010) + strType).c_str()), pTarget);
    // An alias the table does not know: unresolved.
    EXPECT_EQ(pkResolveStoredReference(&prop, (std::to_string(0x09000010) + strType).c_str()), nullptr);
}
