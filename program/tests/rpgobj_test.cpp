// The RPG generation objects in the started program: the function object (numbers, names,
// subroutines, checks, variable sizes), the field objects (byte lengths, implementations,
// value literals, figurative constants, names), the sharing of a view's fields, the view
// objects with their file names, access modes and key lists.
#include "program/tests/programfixture.h"

#include "program/gen/base/genbuildopts.h"
#include "program/gen/base/jngnr.h"
#include "program/gen/base/jnrpgvalue.h"
#include "program/gen/rpggen/jngenrpgfld.h"
#include "program/gen/rpggen/jngenrpgfnc.h"
#include "program/gen/rpggen/jngenrpgvw.h"
#include "program/gen/rpggen/jnrpggenerator.h"
#include "program/gen/rpggen/rpgivgen/jnrpgivgenerator.h"

#include "actiondiagram/assign/jnadlex.h"
#include "actiondiagram/block/jnadblock.h"
#include "actiondiagram/query/jnadmemstr.h"
#include "actiondiagram/parse/jnadtoken.h"
#include "actiondiagram/store/jnadsaverequest.h"
#include "actiondiagram/variable/ryvarstore.h"
#include "platform/ryutil/ryassert.h"
#include "platform/ryutil/rydefault.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"
#include "repository/object/jntriple.h"
#include "repository/object/jntypedobj.h"
#include "repository/property/jnlargeprop.h"
#include "resources/ids/cppgen.h"
#include "resources/ids/rpggen.h"
#include "testsupport/tempdir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <cstring>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace {
namespace fs = std::filesystem;

// Fixture for the tests below. They first build functions, fields, values and variables with the
// helpers, then construct a generator over the top function and question the objects it answers.
// The order matters: several tests read the generator's status straight after construction, so the
// model must be complete by then.
class RpgObjTest : public OpenedProgramTest {
protected:
    void SetUp() override
    {
        // A fatal failure in the base set-up returns from that method alone, not from this one.
        // Without the check on the next line the steps below would go on with a program that may
        // not have been opened.
        OpenedProgramTest::SetUp();
        if (HasFatalFailure()) return;
        ModelObjects::AllowEdits();
        // The options file lies beside the model and takes its name, with the extension replaced
        // by .bld. It is written before the options are released and the new run begins, so that
        // what follows starts with the file in place.
        WriteFileBytes(fs::path(m_strModel).replace_extension(".bld").string(),
                       "[Options]\nRelease=550\nGenerateHeader=0\n[Name allocation]\nEnabled=0\n"
                       "[RPG400Function]\nsourcedir=src/rpg400\nsourceext=rpg\n");
        ReleaseBuildOptions();
        JnGnrNewRun();
    }
    void TearDown() override
    {
        // The run is started afresh at the end as well as in SetUp, and before the base takes the
        // program down, so that one test's numbering and objects do not carry over to the next.
        JnGnrNewRun();
        OpenedProgramTest::TearDown();
    }

    // Find or make: an unscoped object of the type is looked up first and created when there is
    // none. Asking twice for "Character" or for the number 30 therefore answers one shared object,
    // and helpers may ask freely.
    JnObj* Named(JnObjType* pType, const char* pszName)
    {
        JnObj* p = pType->FindObject(pszName, nullptr, nullptr, -1, 0, 0);
        return p ? p : ModelObjects::Obj(pszName, pType);
    }
    // Numbers are model objects named by their decimal text, so 30 becomes the object "30".
    JnObj* Number(int i) { return Named(pk_TYPE_Number, std::to_string(i).c_str()); }
    // A function of the type and language with a diagram of its root block, and subroutines
    // of the names (a name starting "!" is a commented-out one, holding the next name; one
    // starting "?" holds the next name).
    JnObj* Function(const char* pszName, const char* pszType, const char* pszLanguage,
                    std::initializer_list<const char*> subroutines = {}, int fDiagram = 1)
    {
        JnObj* pFunction = ModelObjects::Obj(pszName, pk_TYPE_Function);
        // A null type or language leaves the triple out altogether. The checks of called functions
        // use this to get a function that has no type.
        if (pszType) ModelObjects::Trp(pFunction, pk_VERB_FncTypeSys, Named(pk_TYPE_System, pszType));
        if (pszLanguage) ModelObjects::Trp(pFunction, pk_VERB_FncLanguageSys, Named(pk_TYPE_System, pszLanguage));
        // With fDiagram 0 nothing is saved for the function, which is how a test gets a function
        // without a diagram.
        if (fDiagram) SaveDiagram(pFunction, subroutines);
        return pFunction;
    }
    void SaveDiagram(JnObj* pFunction, std::initializer_list<const char*> subroutines)
    {
        // The function's variable store, where there is one, is looked up before the blocks are
        // made for it.
        if (RyVariableStore* pStore = pkRyGetVariableStore(pFunction)) pStore->LookUp(0);
        JnADBlock* pRoot = JnADBlock::pkNewBlock(BLK_FUNCTION, 1, nullptr, pFunction, nullptr, 0, pFunction);
        JnADBlock* pParent = pRoot;
        // Names are added in order under pParent, which moves down into a "!" or "?" subroutine
        // and never moves back up. In {"Kept", "!Commented", "Also Kept"} the first two lie under
        // the root and "Also Kept" lies inside "Commented", as would any name after it.
        for (const char* psz : subroutines) {
            JnADBlock* pSub = JnADBlock::pkNewBlock(BLK_SUBROUTINE, 1, pParent, pFunction, nullptr, 0, pFunction);
            // The local surrogate is drawn from the function itself, so a new one is taken for
            // each subroutine of the diagram.
            pSub->rsurLocalSur() = static_cast<JnADFunction*>(pFunction)->surNextSurrogate();
            pParent->AddChild(pSub);
            const int fInvalid = psz[0] == '!';
            const int fHolding = fInvalid || psz[0] == '?';
            static_cast<JnADExitPoint*>(pSub)->rstrName() = fHolding ? psz + 1 : psz;
            // Commenting out comes after the name is set and before anything is put inside, so a
            // held subroutine is added to a block that is already commented out.
            if (fInvalid) pSub->CommentOut();
            if (fHolding) pParent = pSub;
        }
        JnADSaveRequest request;
        // Store runs only when fInit succeeded. A failure is recorded without leaving the method,
        // so the delete below is still reached.
        EXPECT_TRUE(request.fInit(pFunction, pRoot, nullptr, nullptr) && request.Store());
        // Just the root is deleted here; the subroutines were handed to their parents through
        // AddChild.
        delete pRoot;
    }
    JnObj* Field(const char* pszName, const char* pszType, int iLength, int iDecimals = -1,
                 const char* pszAs400 = nullptr)
    {
        // Null, a length of 0 and decimals of -1 mean "not given" and add no triple, while 0
        // decimals is a real value and is stored. Calling with a name and nothing else thus adds
        // nothing to a field, which the byte length test uses to get an existing field again.
        JnObj* pField = ModelObjects::Obj(pszName, pk_TYPE_Field);
        if (pszType) ModelObjects::Trp(pField, pk_VERB_FldTypeSys, Named(pk_TYPE_System, pszType));
        if (iLength) ModelObjects::Trp(pField, pk_VERB_FldLengthNbr, Number(iLength));
        if (iDecimals >= 0) ModelObjects::Trp(pField, pk_VERB_FldDecimalNbr, Number(iDecimals));
        if (pszAs400) ModelObjects::Trp(pField, pk_VERB_FldAs400Sys, Named(pk_TYPE_System, pszAs400));
        return pField;
    }
    JnObj* Value(JnObj* pField, const char* pszName, const char* pszLiteral)
    {
        // The value is scoped to its field, so two fields may have values of the same name.
        JnObj* pValue = ModelObjects::Obj(pszName, pk_TYPE_Value, pField);
        // A null literal leaves the value without text. The tests of special values need this,
        // since their content must then come from the value's role and the field's type.
        if (pszLiteral) {
            JnLargeProperty* pText = pValue->pkGetLargeProperty(LP_VALUE);
            // The length passed counts the terminating null, hence the + 1.
            EXPECT_TRUE(pText && pText->fSetText(pszLiteral, static_cast<LONG>(std::strlen(pszLiteral) + 1)));
        }
        ModelObjects::Trp(pField, pk_VERB_FldValueVal, pValue);
        return pValue;
    }
    // A variable of the function holding the fields through the verb.
    void Variable(JnObj* pFunction, JnVerb* pVerb, const char* pszVariable, std::initializer_list<JnObj*> fields,
                  int iOccurs = 0)
    {
        // The variable is found by name or made, so several calls with one name add their fields
        // to the same variable.
        JnObj* pVar = Named(pk_TYPE_Variable, pszVariable);
        for (JnObj* pField : fields) {
            // The field hangs on the function through the verb, and the variable hangs on that
            // triple, not on the field. One field can so belong to several variables, as "Part
            // Detail" does further down.
            JnTriple* t = ModelObjects::Trp(pFunction, pVerb, pField);
            ModelObjects::Trp(t, pk_VERB_TrpForPflVar, pVar);
            if (iOccurs) ModelObjects::Trp(t, pk_VERB_TrpOccursNbr, Number(iOccurs));
        }
        // Looked up once the triples are in place, so the store is asked about the function with
        // its new fields.
        if (RyVariableStore* pStore = pkRyGetVariableStore(pFunction)) pStore->LookUp(0);
    }
    // A missing variable is a non-fatal failure and answers null, because a method that returns a
    // value cannot use the ASSERT macros. Callers that go on to use the result have to check it.
    RyVariable* pkVariable(JnGenRPGFnc* pFnc, const char* pszName)
    {
        for (RyVariable* p : pFnc->rkGetVariables())
            if (std::strcmp(p->pszName(), pszName) == 0) return p;
        ADD_FAILURE() << "no variable " << pszName;
        return nullptr;
    }
    // The name may be written into the local buffer, so it is copied into a string before that
    // buffer goes. A null field gives "(none)", which shows up in a failed comparison instead of
    // crashing.
    std::string Name(JnGenRPGFld* pFld)
    {
        char sz[256] = "";
        return pFld ? pFld->pszGetName(sz, 0) : "(none)";
    }
};
} // namespace

// ---- Function objects. ----

TEST_F(RpgObjTest, FunctionObjectsTakeTheirNumbersNamesAndSubroutinesInTheirOrder)
{
    JnObj* pTop = Function("Object Top", "External", "RPG400");
    JnObj* pInner = Function("Object Inner", "Internal", "RPG400", {"Round Up", "Round Down"});
    JnRPGGenerator gen(pTop);
    ASSERT_FALSE(gen.fCannotGenerate());
    JnGenRPGFnc* pTopFnc = gen.pkGetTopFnc();
    char sz[256];
    // The name getters share the one buffer sz, so a case holds its text as a std::string: the
    // copy is made before the next getter overwrites the buffer.
    struct Case {
        std::string strGot;
        const char* pszWanted;
    };
    // The top function has number 0, and the first internal function asked for gets 1. The number
    // shows in the generated names: "FNCZ01" is function 01, and "SZ0102" is its second
    // subroutine.
    JnGenRPGFnc* pInnerFnc = gen.pkGetGenFnc(pInner);
    ASSERT_NE(pInnerFnc, nullptr);
    ASSERT_FALSE(pInnerFnc->fFailed());
    EXPECT_EQ(pTopFnc->iGetNumber(), 0);
    EXPECT_EQ(pInnerFnc->iGetNumber(), 1);
    // The first internal function in its first subroutine.
    ASSERT_EQ(pInnerFnc->rkGetNamedEntries().iGetLength(), 2);
    JnRPGNamedEntry* pFirst = pInnerFnc->pkFindNamedEntry("Round Up");
    ASSERT_NE(pFirst, nullptr);
    // Subroutine names are matched by exact case.
    EXPECT_EQ(pInnerFnc->pkFindNamedEntry("round up"), nullptr);
    // The name depends on two settings: the generator's current subroutine and the function's flag
    // for being in its subroutines. With both set the name is "TZ0101", function 01 and subroutine
    // 01. The flag is cleared again before the other names are read.
    gen.SetCurSubr(pFirst);
    pInnerFnc->SetInSubroutines(1);
    const std::string strInSubroutine = pInnerFnc->pszGetFNEZName(sz);
    pInnerFnc->SetInSubroutines(0);
    for (const Case& c : {Case{pTopFnc->pszGetFNEZName(sz), "FNEZ00"}, Case{pTopFnc->pszGetEFNZName(sz), "EFNZ00"},
                          Case{pTopFnc->pszGetPName(sz), "P0"}, Case{pTopFnc->pszGetPZName(sz), "PZ0"},
                          Case{pInnerFnc->pszGetImplName(sz), "FNCZ01"}, Case{strInSubroutine, "TZ0101"},
                          Case{pFirst->strGenName.str(), "SZ0101"},
                          Case{pInnerFnc->pkFindNamedEntry("Round Down")->strGenName.str(), "SZ0102"}})
        EXPECT_EQ(c.strGot, c.pszWanted);
}

TEST_F(RpgObjTest, ACommentedOutSubroutineIsNotListed)
{
    // "Also Kept" is held by "Commented", not by the root, because of the way the helper nests.
    // The checks are that "Kept" comes first and that "Commented" is absent.
    JnObj* pTop = Function("Skipping Top", "External", "RPG400", {"Kept", "!Commented", "Also Kept"});
    JnRPGGenerator gen(pTop);
    ASSERT_FALSE(gen.fCannotGenerate());
    std::vector<std::string> names;
    for (JnRPGNamedEntry* p : gen.pkGetTopFnc()->rkGetNamedEntries()) names.push_back(p->strName.str());
    ASSERT_FALSE(names.empty());
    EXPECT_EQ(names.front(), "Kept");
    EXPECT_EQ(std::find(names.begin(), names.end(), "Commented"), names.end());
}

TEST_F(RpgObjTest, ASubroutineNeitherGeneratableNorCommentedOutIsNotListedNorAnythingUnderIt)
{
    // 0: the holding subroutine as saved; 1: commented out (what it holds with it); 2: in error.
    struct Case {
        const char* pszCase;
        int iBreak;
        std::vector<std::string> names;
    };
    const Case cases[] = {
        {"a valid subroutine is listed, the one in error it holds not", 0, {"Kept", "Broken"}},
        {"a commented-out one and what it holds are not", 1, {"Kept"}},
        {"one in error hides what it holds", 2, {"Kept"}},
    };
    int i = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszCase);
        // The counter gives each case a function of its own, so that no case works on the diagram
        // an earlier one saved.
        JnObj* pTop = Function(("Broken Top " + std::to_string(++i)).c_str(), "External", "RPG400",
                               {"Kept", "?Broken", "Inside"});
        JnRPGGenerator gen(pTop);
        ASSERT_FALSE(gen.fCannotGenerate());
        // The loaded diagram's holding subroutine made invalid (a statement in error), or
        // commented out.
        JnADBlock* pRoot = gen.pkGetDiagram()->pkGetRootBlock();
        ASSERT_NE(pRoot, nullptr);
        JnADBlock* pBroken = nullptr;
        // Just the root's direct children are searched. The cast to JnADExitPoint is made after
        // the kind is checked, since blocks of other kinds may stand there too.
        for (JnADBlock* p : pRoot->rkGetChildren())
            if (p->eGetKind() == BLK_SUBROUTINE && static_cast<JnADExitPoint*>(p)->rstrName().str() == "Broken")
                pBroken = p;
        ASSERT_NE(pBroken, nullptr);
        // A subroutine inside another is in error as the diagram is checked: neither
        // generatable nor commented out.
        ASSERT_EQ(pBroken->rkGetChildren().iGetLength(), 1);
        JnADBlock* pInside = pBroken->rkGetChildren().PeekHead();
        EXPECT_TRUE(pInside->fIsOk() && !pInside->fIsGeneratable() && !pInside->fIsRem());
        if (c.iBreak == 1) pBroken->CommentOut();
        // Changes the loaded block in memory; the saved diagram is not touched. The block itself
        // stays intact, as the fIsOk check shows, but it is no longer generatable, nor is it
        // commented out.
        if (c.iBreak == 2) pBroken->rfValid() = 0;
        ASSERT_TRUE(pBroken->fIsOk());
        EXPECT_EQ(pBroken->fIsGeneratable(), c.iBreak == 0);
        EXPECT_EQ(pBroken->fIsRem(), c.iBreak == 1);
        // A second function object is built here on the altered diagram. The generator's own top
        // function is not used, as it could have listed its subroutines before the block was
        // changed.
        JnGenRPGFnc fnc(&gen, gen.pkGetDiagram(), pTop);
        ASSERT_FALSE(fnc.fFailed());
        std::vector<std::string> names;
        for (JnRPGNamedEntry* p : fnc.rkGetNamedEntries()) names.push_back(p->strName.str());
        EXPECT_EQ(names, c.names);
    }
}

// An operand with a qualifier, as the statement's tree holds it: the field's node whose first
// child is the qualifier, holding the attribute last. The attribute of that name under the
// field is the operand, made under it when missing; a subscript names no attribute.
TEST_F(RpgObjTest, AQualifiedAttributeIsFoundOrMadeUnderItsField)
{
    JnObj* pTop = Function("Qualified Top", "External", "RPG400");
    JnObj* pField = Field("Ship Address", "Character", 30);
    JnObj* pOther = Field("Bill Address", "Character", 30);
    JnObj* pKept = ModelObjects::Obj("Kept Street", pk_TYPE_Attribute, pField);
    JnRPGGenerator gen(pTop);
    ASSERT_FALSE(gen.fCannotGenerate());
    struct Case {
        const char* pszCase;
        // AD_DOT makes the qualifier name an attribute, and AD_SUBSCRIPT makes it an array index.
        // With fField set the expected answer is the field itself.
        int iQualifierKind;
        const char* pszAttribute;
        int fField;
    };
    const Case cases[] = {
        {"an attribute the field has", AD_DOT, "Kept Street", 0},
        {"one it lacks is made", AD_DOT, "New Street", 0},
        {"and found the next time", AD_DOT, "New Street", 0},
        {"a subscript names none", AD_SUBSCRIPT, "Kept Street", 1},
    };
    JnObj* pMade = nullptr;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszCase);
        // The attribute in the tree belongs to "Bill Address", not to the field being qualified.
        // The answer must still lie under "Ship Address", which shows that the name alone is taken
        // from the operand.
        JnObj* pNamed = pk_TYPE_Attribute->FindObject(c.pszAttribute, pOther, nullptr, -1, 0, 0);
        if (!pNamed) pNamed = ModelObjects::Obj(c.pszAttribute, pk_TYPE_Attribute, pOther);
        // The tokens are declared outside the inner block and the root node inside it, so the tree
        // is gone before the tokens it refers to.
        JnADToken fieldToken, qualifierToken, placeToken, attributeToken;
        fieldToken.SetTo(AD_OPERAND, pField, nullptr);
        qualifierToken.SetTo(c.iQualifierKind, nullptr, nullptr);
        placeToken.SetTo(AD_OPERAND, pOther, nullptr);
        attributeToken.SetTo(AD_OPERAND, pNamed, nullptr);
        JnObj* pGot = nullptr;
        {
            JnADExprNode root(&fieldToken);
            root.AddChild(&qualifierToken);
            // The qualifier's node is fetched through its token, once the token has been added to
            // the root, and then receives its own two children: the place first and the attribute
            // last.
            JnADExprNode* pQualifier = JnADExprNode::pkOf(&qualifierToken);
            ASSERT_NE(pQualifier, nullptr);
            pQualifier->AddChild(&placeToken);
            pQualifier->AddChild(&attributeToken);
            pGot = gen.pkGetTokenObject(&root);
        }
        ASSERT_NE(pGot, nullptr);
        if (c.fField) {
            EXPECT_EQ(pGot, pField);
            continue;
        }
        EXPECT_EQ(pGot->pkGetObjType(), pk_TYPE_Attribute);
        EXPECT_STREQ(pGot->pszGetName(), c.pszAttribute);
        EXPECT_EQ(pGot->pobjGetScope(), pField);
        if (std::strcmp(c.pszAttribute, "Kept Street") == 0) {
            EXPECT_EQ(pGot, pKept);
        }
        // pMade holds the answer of the case just before, so this case must directly follow the
        // one that makes "New Street". Reordering the table would break the comparison.
        if (std::strcmp(c.pszCase, "and found the next time") == 0) {
            EXPECT_EQ(pGot, pMade);
        }
        pMade = pGot;
    }
    // An operand that is no field is itself.
    JnADToken valueToken;
    valueToken.SetTo(AD_OPERAND, pKept, nullptr);
    JnADExprNode node(&valueToken);
    EXPECT_EQ(gen.pkGetTokenObject(&node), pKept);
}

// A called function of no type or of another language is reported and still usable, and its
// language falls back to that of the top function. One without a diagram fails and sets the
// generator's status.
TEST_F(RpgObjTest, TheChecksOfCalledFunctionsReportTheirTypeLanguageAndDiagram)
{
    struct Case {
        const char* pszTopLanguage;
        const char* pszCalledType;
        const char* pszCalledLanguage;
        int fDiagram;
        const char* pszLogged;
        int fFailed;
    };
    const Case cases[] = {
        {"RPG400", nullptr, "RPG400", 1, "BLD1546", 0},
        {"RPG400", "Internal", "WinC", 1, "Defaulting to Language RPG400", 0},
        {"RPGIV", "Internal", "WinC", 1, "Defaulting to Language RPGIV", 0},
        {"RPG400", "Internal", "RPG400", 0, "BLD1612", 1},
    };
    int i = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszLogged);
        ++i;
        JnObj* pTop = Function(("Checking Top " + std::to_string(i)).c_str(), "External", c.pszTopLanguage);
        JnObj* pCalled =
            Function(("Checked " + std::to_string(i)).c_str(), c.pszCalledType, c.pszCalledLanguage, {}, c.fDiagram);
        // Counted beforehand because earlier cases may have logged the same text; what matters is
        // that this case adds exactly one message.
        const int iBefore = Messages(c.pszLogged);
        JnRPGGenerator gen(pTop);
        ASSERT_FALSE(gen.fCannotGenerate());
        JnGenRPGFnc* pFnc = gen.pkGetGenFnc(pCalled);
        // A function that fails its checks is still answered as an object, so fFailed has to be
        // asked; a null test is not enough.
        ASSERT_NE(pFnc, nullptr);
        EXPECT_EQ(pFnc->fFailed(), c.fFailed);
        EXPECT_EQ(Messages(c.pszLogged), iBefore + 1);
        if (c.fFailed) {
            EXPECT_EQ(gen.iGetStatus(), kMsgCppNoDiagram);
        }
    }
}

// ---- Temporary work fields. ----

TEST_F(RpgObjTest, ExpressionResultsShareATemporaryByTypeAndACharacterOfALengthGetsItsOwn)
{
    JnObj* pTop = Function("Temporary Top", "External", "RPG400");
    JnRPGGenerator gen(pTop);
    JnGenRPGFnc* pFnc = gen.pkGetTopFnc();
    JnADToken numeric;
    // The operand has no object, just a type, as the result of an expression does. The temporary
    // is therefore chosen by type.
    numeric.SetTo(AD_OPERAND, nullptr, Named(pk_TYPE_System, "Numeric"));
    JnADExprNode node(&numeric);
    // Length 0 asks for the shared temporary of the type, so the same request answers the same
    // object. For a numeric that is a packed field of 30 digits, 9 of them decimals.
    JnRPGTmpFld* pFirst = pFnc->pkGetTmpFld(&node, 0);
    ASSERT_NE(pFirst, nullptr);
    EXPECT_EQ(pFnc->pkGetTmpFld(&node, 0), pFirst);
    EXPECT_EQ(pFirst->eGetFieldAS400Type(0), 'p');
    EXPECT_EQ(pFirst->iGetLength(), 30);
    EXPECT_EQ(pFirst->iGetDecimalsLength(), 9);
    EXPECT_EQ(Name(pFirst).substr(0, 3), "T00");
    JnADToken character;
    character.SetTo(AD_OPERAND, nullptr, Named(pk_TYPE_System, "Character"));
    JnADExprNode text(&character);
    JnRPGTmpFld* pText = pFnc->pkGetTmpFld(&text, 0);
    EXPECT_EQ(pFnc->pkGetTmpFld(&text, 0), pText);
    // Giving a length takes the field out of the sharing: it differs from the shared character
    // temporary, and a second request for 12 answers yet another field, so two results of 12
    // characters do not overwrite each other.
    JnRPGTmpFld* pSized = pFnc->pkGetTmpFld(&text, 12);
    EXPECT_NE(pSized, pText);
    EXPECT_NE(pFnc->pkGetTmpFld(&text, 12), pSized);
    EXPECT_EQ(pSized->iGetLength(), 12);
    JnADToken boolean;
    boolean.SetTo(AD_OPERAND, nullptr, Named(pk_TYPE_System, "Boolean"));
    JnADExprNode test(&boolean);
    EXPECT_EQ(pFnc->pkGetTmpFld(&test, 0)->eGetFieldAS400Type(0), kRPGBooleanType);
    // Kind fields: found again by their kind.
    JnRPGTmpFld* pCounter = pFnc->pkFindFldByKind('s');
    EXPECT_EQ(pFnc->pkFindFldByKind('s'), pCounter);
    EXPECT_EQ(pCounter->iGetLength(), 3);
    EXPECT_EQ(Name(pCounter), "RZ");
    EXPECT_EQ(pFnc->pkFindFldByKind('i')->iGetLength(), 5);
    EXPECT_EQ(Name(pFnc->pkFindFldByKind('i')), "J");
}

// ---- Sizes. ----

TEST_F(RpgObjTest, VariablesOverTheirLimitsAndArraysInArraysAreReported)
{
    // The lengths stand on both sides of each limit: a local passes at 9,999 and is reported at
    // 10,000, while a parameter passes at 9,994 and is reported at 9,995.
    struct Case {
        const char* pszCase;
        JnVerb* pVerb;
        int iLength;
        int fReported;
    };
    const Case cases[] = {
        {"a local of 9,999 bytes", pk_VERB_FncLocalFld, 9999, 0},
        {"a local of 10,000 bytes", pk_VERB_FncLocalFld, 10000, 1},
        {"an input of 9,994 bytes", pk_VERB_FncInputFld, 9994, 0},
        {"an input of 9,995 bytes", pk_VERB_FncInputFld, 9995, 1},
        {"an output of 9,995 bytes", pk_VERB_FncOutputFld, 9995, 1},
    };
    int i = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszCase);
        ++i;
        JnObj* pTop = Function(("Sized " + std::to_string(i)).c_str(), "External", "RPG400");
        // The case number makes the variable's name, and so the message text, unique. The count
        // can then be compared with 0 or 1 directly, without counting beforehand.
        const std::string strVar = "Sized Var " + std::to_string(i);
        Variable(pTop, c.pVerb, strVar.c_str(),
                 {Field(("Sized Text " + std::to_string(i)).c_str(), "Character", c.iLength)});
        const std::string strMessage = "Variable '" + strVar + "' has an RPG size of '" + std::to_string(c.iLength) +
                                       "', which is too large.  Parameters must have a total length less than '9994', "
                                       "other variables may have a length up to '9999'.";
        JnRPGGenerator gen(pTop);
        // The sizes are checked while the generator is constructed, as nothing else is called
        // before the status is read. Status 1 is the result when nothing was reported.
        EXPECT_EQ(gen.iGetStatus(), c.fReported ? kMsgRpgVariableTooLarge : 1);
        EXPECT_EQ(Messages(strMessage.c_str()), c.fReported);
    }

    // An array of structures holding an array.
    JnObj* pTop = Function("Nested Arrays", "External", "RPG400");
    JnObj* pInner = Field("Inner Steps", "Numeric", 5, 0);
    // An array of 3 steps inside a row that itself occurs 2 times, so the steps would need two
    // subscripts. The occurrence counts are numbers scoped to their own fields.
    ModelObjects::Trp(pInner, pk_VERB_FldOccursNbr, ModelObjects::Obj("3", pk_TYPE_Number, pInner));
    JnObj* pRow = Field("Step Row", nullptr, 0);
    ModelObjects::Trp(pRow, pk_VERB_FldIncludesFld, pInner);
    ModelObjects::Trp(pRow, pk_VERB_FldOccursNbr, ModelObjects::Obj("2", pk_TYPE_Number, pRow));
    Variable(pTop, pk_VERB_FncLocalFld, "Steps", {pRow});
    JnRPGGenerator gen(pTop);
    EXPECT_EQ(gen.iGetStatus(), kMsgRpgMultiDimensionalArray);
    EXPECT_EQ(Messages("Field 'Step Row' is a multi-dimensional array."), 1);
}

// ---- Field objects. ----

TEST_F(RpgObjTest, FieldsTakeTheirByteLengthsAndImplementationsByType)
{
    JnObj* pTop = Function("Field Top", "External", "RPG400");
    struct Case {
        const char* pszName;
        const char* pszType;
        int iLength;
        int iDecimals;
        const char* pszAs400;
        int iBytes;
        int fNeedsImpl;
    };
    // A packed number takes half its digits plus one byte: 7 / 2 + 1 = 4. Binary takes 2 bytes for
    // 4 digits and 4 bytes for 9. Dates, times and timestamps count with their separators, so a
    // date of 8 digits has 10 bytes and a time of 6 has 8. Texts of 256 and 300 stand on either
    // side of the limit for an implementation.
    const Case cases[] = {
        {"Packed Seven", "Numeric", 7, 2, nullptr, 4, 0},
        {"Binary Four", "Numeric", 4, 0, "B", 2, 0},
        {"Binary Nine", "Numeric", 9, 0, "B", 4, 0},
        {"Stamp", "Timestamp", 20, -1, nullptr, 26, 0},
        // The host's own form of a timestamp keeps its 26 positions in the structure too.
        {"Host Stamp", "Timestamp", 26, -1, nullptr, 26, 0},
        {"Long Text", "Character", 300, -1, nullptr, 300, 1},
        {"Short Text", "Character", 256, -1, nullptr, 256, 0},
        {"A Date", "Date", 8, -1, nullptr, 10, 0},
        {"A Time", "Time", 6, -1, nullptr, 8, 0},
    };
    for (const Case& c : cases) Field(c.pszName, c.pszType, c.iLength, c.iDecimals, c.pszAs400);
    // Field is called with the name alone to get the field made in the loop above. The nine calls
    // all name "Typed", so one variable ends up holding the fields in table order, and its
    // structure can be summed below.
    for (const Case& c : cases) Variable(pTop, pk_VERB_FncLocalFld, "Typed", {Field(c.pszName, nullptr, 0)});
    for (int fRPGIV : {0, 1}) {
        std::unique_ptr<JnRPGGeneratorBase> pGen;
        if (fRPGIV)
            pGen = std::make_unique<JnRPGIVGenerator>(pTop);
        else
            pGen = std::make_unique<JnRPGGenerator>(pTop);
        // Both generators are used through their common base, so the same checks run for either
        // language on the same model.
        JnRPGGeneratorBase& gen = *pGen;
        JnGenRPGFnc* pFnc = gen.pkGetTopFnc();
        RyVariable* pVar = pkVariable(pFnc, "Typed");
        ASSERT_NE(pVar, nullptr);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.pszName) + (fRPGIV ? " in RPG IV" : " in RPG"));
            JnGenRPGFld* pFld = pFnc->pkGetGenFld(pVar, Field(c.pszName, nullptr, 0), nullptr);
            ASSERT_NE(pFld, nullptr);
            EXPECT_EQ(pFld->iGetByteLength(0), c.iBytes);
            // Over 256 bytes needs an implementation in RPG, not in RPG IV.
            EXPECT_EQ(pFld->fNeedsImpl(), fRPGIV ? 0 : c.fNeedsImpl);
            // The same object for the same field and variable; its name by function and number.
            EXPECT_EQ(pFnc->pkGetGenFld(pVar, Field(c.pszName, nullptr, 0), nullptr), pFld);
            EXPECT_EQ(Name(pFld).substr(0, 3), "F00");
        }
        // A structure's bytes are those of its parts.
        EXPECT_EQ(pFnc->rkGetGenVars().iGetLength(), 0);
        // The record of a variable is made on the first request and answered again afterwards.
        // Asking twice still leaves one use.
        JnRPGGenVar* pRecord = pFnc->pkGetGenVar(pVar);
        ASSERT_NE(pRecord, nullptr);
        EXPECT_EQ(pFnc->pkGetGenVar(pVar), pRecord);
        EXPECT_EQ(pRecord->iGetUses(), 1);
        // Dates, times and timestamps are held as zoned numbers in the variable's structure,
        // a timestamp of the host's length as the host's timestamp.
        EXPECT_EQ(pRecord->iGetByteLength(), 4 + 2 + 4 + 20 + 26 + 300 + 256 + 8 + 6);
        EXPECT_TRUE(pRecord->fHasDateTimeField());
        char sz[256];
        // The second argument selects one of two copy names for the same variable, numbered one
        // after the other.
        EXPECT_STREQ(pRecord->pszCopyName(sz, 0), "V00001");
        EXPECT_STREQ(pRecord->pszCopyName(sz, 1), "V00002");
        EXPECT_STREQ(pRecord->pszCopyOccursName(sz), "??????");
    }
}

TEST_F(RpgObjTest, ValuesFormatForTheHostAndSpecialValuesWithoutLiteralsAreFigurativeConstants)
{
    struct Case {
        const char* pszValue;
        int eType;
        const char* pszWanted;
    };
    // Type 'n' drops the thousands commas and leading zeros, puts a zero before a bare decimal
    // point and reads empty text as 0. A date keeps its digits, leading zeros included. A time is
    // treated as a number, so 09:30:00 loses its first zero and becomes 93000. Text ends at the
    // first line break.
    const Case cases[] = {
        {"1,234.50", 'n', "1234.50"},
        {".5", 'n', "0.5"},
        {"007", 'n', "7"},
        {"", 'n', "0"},
        {"0001-01-01", 'd', "00010101"},
        {"2023-05-07", 'd', "20230507"},
        {"09:30:00", 't', "93000"},
        {"first\nsecond", 'c', "first"},
    };
    for (const Case& c : cases) EXPECT_EQ(sFormatRPGValue(c.pszValue, c.eType).str(), c.pszWanted) << c.pszValue;
    // The locale's thousands separator, when the option says so.
    SetDefault("RPG Generator", "Locale Sensitive Value Separators", 1);
    const char* pszSaved = std::setlocale(LC_NUMERIC, nullptr);
    // Copied at once, because the string setlocale answers may be overwritten by the next call to
    // it.
    const std::string strSaved = pszSaved ? pszSaved : "C";
    // The German locale need not be installed, and the check is skipped when neither name is
    // accepted. There the point separates thousands, so "1.234" is the whole number 1234.
    if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8") || std::setlocale(LC_NUMERIC, "de_DE")) {
        EXPECT_EQ(sFormatRPGValue("1.234", 'n').str(), "1234");
    }
    // The locale belongs to the whole process and the option outlives this block, so both are put
    // back before the rest of the test formats numbers.
    std::setlocale(LC_NUMERIC, strSaved.c_str());
    SetDefault("RPG Generator", "Locale Sensitive Value Separators", 0);

    // Values of a field through the top function: literals, figurative constants, "C" names.
    JnObj* pTop = Function("Value Top", "External", "RPG400");
    JnObj* pDate = Field("Ship Date", "Date", 8);
    // "Latest" has no literal and is linked as the high value of a date, so its content follows
    // from that role: 99991231.
    JnObj* pHigh = Value(pDate, "Latest", nullptr);
    ModelObjects::Trp(pDate, pk_VERB_FldHighVal, pHigh);
    JnObj* pText = Field("Ship Note", "Character", 10);
    JnObj* pEmpty = Value(pText, "No Note", nullptr);
    ModelObjects::Trp(pText, pk_VERB_FldEmptyVal, pEmpty);
    JnObj* pAmount = Field("Ship Amount", "Numeric", 7, 2);
    JnObj* pLeast = Value(pAmount, "Least", "1,234.50");
    JnRPGGenerator gen(pTop);
    JnGenRPGFnc* pFnc = gen.pkGetTopFnc();
    JnGenRPGFld* pHighFld = pFnc->pkGetGenFld(nullptr, pHigh, nullptr);
    EXPECT_EQ(Name(pHighFld), "C1");
    char sz[256];
    // The answer is false because a date's high value is a plain literal and no figurative
    // constant, yet the buffer is filled with that literal.
    EXPECT_FALSE(pHighFld->fGetFigurativeConstant(sz));
    EXPECT_STREQ(sz, "99991231");
    // The empty value of a character field is named by the figurative constant itself and uses up
    // no "C" number. That is why the next literal value is "C2" and not "C3"; the numbers follow
    // the order of the requests.
    EXPECT_EQ(Name(pFnc->pkGetGenFld(nullptr, pEmpty, nullptr)), "*BLANKS");
    JnGenRPGFld* pLeastFld = pFnc->pkGetGenFld(nullptr, pLeast, nullptr);
    EXPECT_EQ(Name(pLeastFld), "C2");
    RyString strValue;
    pLeastFld->GetValue(pLeast, strValue, nullptr);
    EXPECT_EQ(strValue.str(), "1234.50");
    // A value by its name, and an unknown one reported into the member's log.
    JnGenRPGFld* pAmountFld = pFnc->pkGetGenFld(nullptr, pAmount, nullptr);
    // Looking a value up by name through its field answers the object already made for it, not a
    // second constant.
    EXPECT_EQ(pAmountFld->pkGetValueFld("Least"), pLeastFld);
    const int iBefore = Messages("Environment variable value Most was not found");
    EXPECT_EQ(pAmountFld->pkGetValueFld("Most"), nullptr);
    EXPECT_EQ(Messages("Environment variable value Most was not found"), iBefore + 1);
    EXPECT_EQ(gen.iGetStatus(), kMsgRpgEnvironmentValueNotFound);
    // The figurative constants of the table.
    for (const auto& [eType, eSpecial, pszWanted] :
         std::vector<std::tuple<int, int, const char*>>{{'c', 1, "*BLANKS"},
                                                        {'s', 3, "*LOVAL"},
                                                        {'n', 4, "*HIVAL"},
                                                        {'n', 2, "*ZEROS"},
                                                        {'t', 4, "235959"},
                                                        {'z', 4, "99991231235959999999"},
                                                        {'b', 1, ""},
                                                        {'c', 0, ""}})
        EXPECT_STREQ(pszRPGFigurativeConstant(eType, eSpecial), pszWanted) << char(eType) << eSpecial;
}

TEST_F(RpgObjTest, AStructuresPartsAreMappedToAnotherOfItsLayoutAndEnvironmentFieldsAreFoundByName)
{
    JnObj* pTop = Function("Structure Top", "External", "RPG400");
    JnObj* pCode = Field("Part Code", "Character", 4);
    JnObj* pText = Field("Part Text", "Character", 20);
    JnObj* pPart = Field("Part Detail", nullptr, 0);
    // The order of the includes is the order of the parts: the code is the head and the text is
    // the tail, which the checks below rely on.
    ModelObjects::Trp(pPart, pk_VERB_FldIncludesFld, pCode);
    ModelObjects::Trp(pPart, pk_VERB_FldIncludesFld, pText);
    Variable(pTop, pk_VERB_FncLocalFld, "This Part", {pPart});
    Variable(pTop, pk_VERB_FncLocalFld, "That Part", {pPart});
    JnRPGGenerator gen(pTop);
    JnGenRPGFnc* pFnc = gen.pkGetTopFnc();
    // One field held in two variables has two generation objects, since the object belongs to the
    // pair of variable and field.
    JnGenRPGFld* pThis = pFnc->pkGetGenFld(pkVariable(pFnc, "This Part"), pPart, nullptr);
    JnGenRPGFld* pThat = pFnc->pkGetGenFld(pkVariable(pFnc, "That Part"), pPart, nullptr);
    ASSERT_NE(pThis, pThat);
    ASSERT_EQ(pThis->iGetIncludedCount(), 2);
    // A structure needs an implementation whatever its size; this one has just 4 + 20 = 24 bytes.
    EXPECT_TRUE(pThis->fNeedsImpl());
    EXPECT_EQ(pThis->iGetByteLength(0), 24);
    JnGenRPGFld* pThisText = pThis->plstIncluded()->PeekTail();
    EXPECT_EQ(pThisText->pGetParent(), pThis);
    // A part is mapped to the part at the same place in the other structure. Given its own parent,
    // or null, it maps to itself.
    EXPECT_EQ(pThisText->pkMapIncluded(pThat), pThat->plstIncluded()->PeekTail());
    EXPECT_EQ(pThisText->pkMapIncluded(pThis), pThisText);
    EXPECT_EQ(pThisText->pkMapIncluded(nullptr), pThisText);
    JnContainer<JnObj> leaves;
    EXPECT_EQ(pThis->iGetLeafFields(&leaves), 2);
    EXPECT_EQ(leaves.PeekHead(), pCode);
    // No Environment variable holds it: reported, none answered.
    EXPECT_EQ(pFnc->pkFindEnvironmentFld("Part Code"), nullptr);
    EXPECT_EQ(Messages("Environment variable field Part Code was not found"), 1);
    // The missing environment field counts as a warning of the generator.
    EXPECT_EQ(gen.iGetWarningCount(), 1);
}
