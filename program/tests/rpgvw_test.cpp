// The run-time query commands of views a logical file cannot show: OPNQRYF with its files,
// mapped fields, keys, joins, sort sequence and selection, OVRDBF, CLOF and DLTOVR; checked
// against the golden commands and by a checker of the command syntax.
#include "program/tests/ddsvw_fixture.h"

#include "program/gen/rpggen/jnrpgvw.h"

#include "repository/metadata/jnknowntypes.h"
#include "repository/object/jntriple.h"
#include "platform/ryutil/rytextlines.h"

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {
// A CL command: its word, then keywords "NAME(" with parentheses balanced outside the
// apostrophes of a quoted expression, every apostrophe of an expression paired (doubled
// inside it), every name of a file or field list at most 10 characters; at most one line.
void ExpectCommand(const std::string& strCommand, const char* pszWord)
{
    SCOPED_TRACE(strCommand);
    // An ASSERT in a helper leaves only the helper, so a command that fails here does not stop the
    // test or the checks of the commands after it. An empty command fails too, since the word is
    // not found at position 0.
    ASSERT_EQ(strCommand.rfind(pszWord, 0), 0u);
    EXPECT_EQ(strCommand.find('\n'), std::string::npos);
    // From here each pass expects one blank, a keyword and its parenthesized value, with i on the
    // blank at the start of the pass.
    size_t i = std::string(pszWord).size();
    while (i < strCommand.size()) {
        ASSERT_EQ(strCommand[i], ' ') << "at " << i;
        ++i;
        // A single blank at the end is accepted: with a sort sequence the OPNQRYF string ends in
        // one, as in " SRTSEQ(*JOB) ".
        if (i == strCommand.size()) break;
        // The keyword is whatever stands before the next parenthesis, so a stray blank or a bare
        // positional value lands in it and fails the uppercase check.
        const size_t iOpen = strCommand.find('(', i);
        ASSERT_NE(iOpen, std::string::npos) << "at " << i;
        const std::string strKeyword = strCommand.substr(i, iOpen - i);
        for (char c : strKeyword) EXPECT_TRUE(std::isupper(static_cast<unsigned char>(c))) << strKeyword;
        int iDepth = 0;
        int fQuoted = 0;
        // The scan starts on the opening parenthesis itself, which takes the depth from 0 to 1;
        // the parenthesis that brings it back to 0 is the keyword's own end.
        size_t j = iOpen;
        std::string strName;
        for (; j < strCommand.size(); ++j) {
            const char c = strCommand[j];
            if (fQuoted) {
                // Both apostrophes of a doubled pair are taken in one step and the scan stays
                // inside the quotes, as at the '' within a quoted ship-to name.
                if (c == '\'' && j + 1 < strCommand.size() && strCommand[j + 1] == '\'')
                    ++j;
                else if (c == '\'')
                    fQuoted = 0;
                // Quoted text counts neither for the depth nor for name lengths, so parentheses
                // inside a QRYSLT expression cannot close the keyword early.
                continue;
            }
            if (c == '\'') {
                fQuoted = 1;
            } else if (c == '(') {
                ++iDepth;
            } else if (c == ')') {
                if (--iDepth == 0) break;
            }
            // A slash is not part of a name, so 1/ORDNO is measured as "1" and "ORDNO", and the
            // file number does not use up the 10 characters.
            if (std::isalnum(static_cast<unsigned char>(c)) || c == '*' || c == '@' || c == '#' || c == '$') {
                strName += c;
            } else {
                EXPECT_LE(strName.size(), 10u) << strName;
                strName.clear();
            }
        }
        ASSERT_LT(j, strCommand.size()) << strKeyword << " is not closed";
        EXPECT_FALSE(fQuoted);
        // Steps past the closing parenthesis, where the next pass demands a blank unless the
        // command ends.
        i = j + 1;
    }
}

// Only for views that need a query: for other views the four strings are empty, and an empty
// string fails the check of the command word.
void ExpectCommands(JnRPGVwGnr& gnr)
{
    ExpectCommand(gnr.rkGetOpnQryF().c_str(), "OPNQRYF");
    ExpectCommand(gnr.rkGetOvrDbF().c_str(), "OVRDBF");
    ExpectCommand(gnr.rkGetClof().c_str(), "CLOF");
    ExpectCommand(gnr.rkGetDltOvr().c_str(), "DLTOVR");
}

// Returns the text from strFrom, included, up to strTo, excluded; empty when strFrom is missing,
// and the rest of the string when strTo is. Callers pass the keyword expected next as strTo, so a
// changed keyword order shows up as a mismatch.
std::string Between(const std::string& str, const std::string& strFrom, const std::string& strTo)
{
    const size_t i = str.find(strFrom);
    if (i == std::string::npos) return "";
    const size_t j = str.find(strTo, i + strFrom.size());
    return str.substr(i, j == std::string::npos ? std::string::npos : j - i);
}
} // namespace

// Adds to the fixture's model what only queries need. QueryModel has to run before Sets, because
// Sets hangs a state and a literal on m_pShip, which is null until then. The views come last,
// since they refer to the fields and sets made before.
class RpgViewTest : public DdsViewTest {
protected:
    // The model with a ship-to name on Order, and Order showing its customer's name.
    void QueryModel()
    {
        Model();
        m_pShip = Named(Field("Ship Name", "Character", "20"), "ORDSHP");
        ModelObjects::Trp(m_pOrder, pk_VERB_EntHasFld, m_pShip);
        // The virtual field hangs on the relation triple, not on Order. The customer's name is
        // thus read through the join and appears in the commands as 2/CUSNAM, while Order's own
        // fields carry 1/.
        ModelObjects::Trp(m_pRefers, pk_VERB_TrpVirtualFld, m_pName);
    }
    // A set of the entity whose members are in every state given.
    JnObj* Set(JnObj* pEntity, const char* pszName, std::vector<JnObj*> states)
    {
        JnObj* pSet = ModelObjects::Obj(pszName, pk_TYPE_Set, pEntity);
        // Several states of one set are joined with *AND in the selection: the two of the odd
        // orders become (1/ORDSHP *EQ ...) *AND (1/ORDNO *GT 12).
        for (JnObj* p : states) ModelObjects::Trp(pSet, pk_VERB_SetIsSte, p);
        return pSet;
    }
    // Open: the status O or H. Odd: shipped to O'Brien and numbered above 12.
    void Sets()
    {
        JnObj* pOpen = ModelObjects::Obj("Open", pk_TYPE_State, m_pStatus);
        // Two values a state may equal are alternatives, giving 1/ORDSTS *EQ "O" *OR 1/ORDSTS *EQ
        // "H".
        ModelObjects::Trp(pOpen, pk_VERB_SteMayEQVal, Literal(m_pStatus, "Open Value", "O"));
        ModelObjects::Trp(pOpen, pk_VERB_SteMayEQVal, Literal(m_pStatus, "Held Value", "H"));
        JnObj* pObrien = ModelObjects::Obj("To O'Brien", pk_TYPE_State, m_pShip);
        // The apostrophe in the value is there on purpose: the selection is itself a quoted
        // expression, so it must come out doubled.
        ModelObjects::Trp(pObrien, pk_VERB_SteIsEQVal, Literal(m_pShip, "O'Brien", "O'Brien"));
        JnObj* pBig = ModelObjects::Obj("Big", pk_TYPE_State, m_pOrderNo);
        // A numeric field's literal is compared without quotes, as *GT 12, unlike the character
        // values.
        ModelObjects::Trp(pBig, pk_VERB_SteIsGTVal, Literal(m_pOrderNo, "Twelve", "12"));
        m_pOpenSet = Set(m_pOrder, "Open Orders", {pOpen});
        m_pOddSet = Set(m_pOrder, "Odd Orders", {pObrien, pBig});
    }
    // A field of the entity derived by a database function.
    JnObj* Derived(JnObj* pEntity, const char* pszName, const char* pszImpl)
    {
        JnObj* pField = Named(Field(pszName, "Numeric", "11", "2"), pszImpl);
        JnObj* pFunction = ModelObjects::Obj((std::string(pszName) + " Function").c_str(), pk_TYPE_Function);
        ModelObjects::Trp(pFunction, pk_VERB_FncTypeSys, Sys("Database"));
        // The inner call returns the triple that ties the field to the entity, and the function is
        // attached to that triple rather than to the field.
        ModelObjects::Trp(ModelObjects::Trp(pEntity, pk_VERB_EntHasDrvFld, pField), pk_VERB_TrpDerivedFnc, pFunction);
        return pField;
    }
    // Returns the triple, not the field, so that a test can attach a qualifier such as a seek to
    // it; null when the entity has no such triple.
    JnTriple* KnownBy(JnObj* pEntity)
    {
        for (JnTriple* p = pEntity->pkGetTriples(); p; p = p->pkNext())
            if (p->pkGetVerb() == pk_VERB_EntKnownFld) return p;
        return nullptr;
    }
    // The order and the newline after each command, the last included, must match the golden file,
    // which is compared byte for byte.
    std::string Commands(JnRPGVwGnr& gnr)
    {
        return std::string(gnr.rkGetOpnQryF().c_str()) + "\n" + gnr.rkGetOvrDbF().c_str() + "\n" +
               gnr.rkGetClof().c_str() + "\n" + gnr.rkGetDltOvr().c_str() + "\n";
    }

    JnObj* m_pShip = nullptr;
    JnObj* m_pOpenSet = nullptr;
    JnObj* m_pOddSet = nullptr;
};

TEST_F(RpgViewTest, AJoinViewThatSelectsAndOmitsGetsTheGoldenCommandsAndWritesThem)
{
    QueryModel();
    Sets();
    JnObj* pView = View(m_pOrder, "Orders To Query", "ORDQRY", {m_pName, m_pOrderNo});
    // "Inner" qualifies the view's join triple, not the relation itself, so other views over
    // m_pRefers are not changed by it.
    ModelObjects::Trp(ModelObjects::Trp(pView, pk_VERB_VwJoinTrp, m_pRefers), pk_VERB_TrpTypeSys, Sys("Inner"));
    ModelObjects::Trp(pView, pk_VERB_VwSelectsSet, m_pOpenSet);
    ModelObjects::Trp(pView, pk_VERB_VwOmitsSet, m_pOddSet);

    // The commands and their messages are there once the object is constructed; Generate is needed
    // only to write the file.
    JnRPGVwGnr gnr(pView, nullptr);
    ASSERT_TRUE(gnr.fNeedsQuery());
    const std::string strCommands = Commands(gnr);
    EXPECT_EQ(strCommands, ReadFileBytes(std::string(TARN_DBGEN_GOLDEN) + "/ordqry.rpgqry")) << strCommands;
    ExpectCommands(gnr);
    // An inner join: no default values; the select, then the omit as the last term.
    EXPECT_NE(strCommands.find(" JDFTVAL(*NO) JFLD((1/CUSCDE 2/CUSCDE))"), std::string::npos);
    // With *OR *NOT an order passes if it is open or not odd. Status S, number 12 passes whatever
    // its ship-to name, as 12 is not above 12; status S, number 13 with the odd ship-to name is
    // dropped; the same order with status O passes.
    EXPECT_NE(strCommands.find("\")) *OR *NOT ((1/ORDSHP *EQ \"O''Brien\") *AND (1/ORDNO *GT 12))')"),
              std::string::npos);
    EXPECT_TRUE(Messages("E-").empty());

    // As a generator: the four commands after the header, a long one continued with "+" on
    // lines of at most 79 positions; joined again, the commands.
    EXPECT_EQ(gnr.Generate(), 1);
    const std::string strFile = ReadFileBytes(Src() + "/dds/ORDQRY.dds");
    std::string strJoined;
    for (const std::string& strLine : AfterHeader(strFile, "     A* ")) {
        SCOPED_TRACE(strLine);
        EXPECT_LE(strLine.size(), 79u);
        strJoined += strLine;
        // The "+" is removed and no newline added, so the next line continues the same command; a
        // line without it ends one.
        if (!strJoined.empty() && strJoined.back() == '+')
            strJoined.pop_back();
        else
            strJoined += "\n";
    }
    EXPECT_EQ(strJoined, strCommands) << strFile;
    // Four unbroken commands would take exactly four lines, so a fifth shows that the continuation
    // above was really exercised.
    EXPECT_GT(AfterHeader(strFile, "     A* ").size(), 4u) << "OPNQRYF is continued";
}

TEST_F(RpgViewTest, AnOmitBeforeTheLastIsExcludedFromEveryLaterTerm)
{
    QueryModel();
    Sets();
    // Selects come before omits in the view's triples: the first omit is held back and the
    // last one's term excludes it.
    JnObj* pHeld = ModelObjects::Obj("Held", pk_TYPE_State, m_pStatus);
    ModelObjects::Trp(pHeld, pk_VERB_SteIsEQVal, Literal(m_pStatus, "Held Status", "H"));
    JnObj* pView = View(m_pOrder, "Orders Not Odd", "ORDNOD", {m_pName});
    ModelObjects::Trp(pView, pk_VERB_VwSelectsSet, m_pOpenSet);
    ModelObjects::Trp(pView, pk_VERB_VwOmitsSet, Set(m_pOrder, "Held Orders", {pHeld}));
    ModelObjects::Trp(pView, pk_VERB_VwOmitsSet, m_pOddSet);
    JnRPGVwGnr gnr(pView, nullptr);
    const std::string strOpn = gnr.rkGetOpnQryF().c_str();
    // A held order still passes, because the select accepts H and stands before the *OR. The
    // excluded omits count only for orders the select did not take: status S passes unless the
    // order is odd.
    EXPECT_NE(strOpn.find(" QRYSLT('((1/ORDSTS *EQ \"O\" *OR 1/ORDSTS *EQ \"H\")) *OR (*NOT ((1/ORDSTS *EQ \"H\")) "
                          "*AND *NOT ((1/ORDSHP *EQ \"O''Brien\") *AND (1/ORDNO *GT 12)))')"),
              std::string::npos)
        << strOpn;
    // A left join: default values for the missing customer.
    EXPECT_NE(strOpn.find(" JDFTVAL(*YES) JFLD("), std::string::npos) << strOpn;
    ExpectCommands(gnr);
}

TEST_F(RpgViewTest, AViewALogicalFileShowsGetsNoCommandsAndWritesNothing)
{
    Model();
    JnObj* pView = View(m_pCustomer, "Customers", "CUSTLF", {m_pCode});
    JnRPGVwGnr gnr(pView, nullptr);
    EXPECT_FALSE(gnr.fNeedsQuery());
    EXPECT_TRUE(gnr.rkGetOpnQryF().IsEmpty());
    EXPECT_TRUE(gnr.rkGetOvrDbF().IsEmpty());
    EXPECT_TRUE(gnr.rkGetClof().IsEmpty());
    EXPECT_TRUE(gnr.rkGetDltOvr().IsEmpty());
    EXPECT_EQ(gnr.Generate(), 0);
    // The same folder and naming the first test reads its written file from, so an unwanted file
    // would be found here.
    EXPECT_FALSE(std::filesystem::exists(Src() + "/dds/CUSTLF.dds"));
}

TEST_F(RpgViewTest, KeyOrderComesFromTheQualifierOrTheSeekOfAPrimaryView)
{
    QueryModel();
    // The number under a qualifier that is not "Descending", the customer's name without one.
    JnObj* pView = View(m_pOrder, "Orders By Name", "ORDBYN", {m_pOrderNo, m_pName});
    // The qualifier belongs on the key triple of this one view, so the loop looks for the triple
    // whose target is the order number and leaves the name's key alone.
    for (JnTriple* p = pView->pkGetTriples(); p; p = p->pkNext())
        if (p->pkGetVerb() == pk_VERB_VwKeyFld && p->pobjGetTarget() == m_pOrderNo)
            ModelObjects::Trp(p, pk_VERB_TrpCollatesSys, Sys("Ascending"));
    JnRPGVwGnr gnr(pView, nullptr);
    // A qualifier other than "Descending" leaves the order word out but keeps the blank before the
    // parenthesis; a key without a qualifier gets *ASCEND.
    EXPECT_EQ(Between(gnr.rkGetOpnQryF().c_str(), " KEYFLD(", " JDFTVAL"), " KEYFLD((1/ORDNO )(2/CUSNAM *ASCEND))");
    ExpectCommands(gnr);

    // A primary view of an entity known by a number that seeks "Previous": descending.
    ModelObjects::Trp(KnownBy(m_pOrder), pk_VERB_TrpSeekSys, Sys("Previous"));
    Derived(m_pOrder, "Order Total", "ORDTOT");
    // No key fields are passed: the key comes from the field the entity is known by, and its
    // direction from the seek attached above.
    JnObj* pPrimary = View(m_pOrder, "Latest Orders", "ORDLST", {}, "Primary");
    JnRPGVwGnr latest(pPrimary, nullptr);
    EXPECT_EQ(Between(latest.rkGetOpnQryF().c_str(), " KEYFLD(", " JDFTVAL"), " KEYFLD((1/ORDNO *DESCEND))");
}

TEST_F(RpgViewTest, TheSortSequenceFollowsTheCollationAndAMissingNameIsAnError)
{
    QueryModel();
    // A null weight, language or table means that triple is not made; a null pszError means no
    // message is checked. pszExpected is the whole tail of OPNQRYF after JFLD, blanks included.
    struct Case {
        const char* pszCollation;
        const char* pszWeight;
        const char* pszLanguage;
        const char* pszTable;
        const char* pszExpected;
        const char* pszError;
    };
    const Case cases[] = {
        {"None", nullptr, nullptr, nullptr, "", nullptr},
        {"Build", nullptr, nullptr, nullptr, " SRTSEQ(*JOB) ", nullptr},
        {"Hex", nullptr, nullptr, nullptr, " SRTSEQ(*HEX) ", nullptr},
        {"Language", nullptr, "FRA", nullptr, " SRTSEQ(*LANGIDSHR) LANGID(FRA) ", nullptr},
        {"Language", "Unique", "FRA", nullptr, " SRTSEQ(*LANGIDUNQ) LANGID(FRA) ", nullptr},
        {"Language build", "Share", nullptr, nullptr, " SRTSEQ(*LANGIDSHR) LANGID(*JOB) ", nullptr},
        {"Language", nullptr, nullptr, nullptr, " SRTSEQ(*LANGIDSHR) ", "E-DDS-1787"},
        {"Table build", nullptr, nullptr, "ORDSEQ", " SRTSEQ(ORDSEQ) ", nullptr},
        {"Table source", nullptr, nullptr, "ORDSEQ", " SRTSEQ(ORDSEQ) ", nullptr},
        {"Table source", nullptr, nullptr, nullptr, " ", "E-DDS-1786"},
    };
    int i = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.pszCollation) + " " + c.pszExpected);
        // The cases share one model, so each view gets a file name of its own, ORDCL0, ORDCL1 and
        // so on.
        const std::string strFile = "ORDCL" + std::to_string(i++);
        JnObj* pView = View(m_pOrder, ("Collated " + strFile).c_str(), strFile.c_str(), {m_pName});
        ModelObjects::Trp(pView, pk_VERB_VwCollationSys, Sys(c.pszCollation));
        if (c.pszWeight) ModelObjects::Trp(pView, pk_VERB_VwCollationWgtSys, Sys(c.pszWeight));
        if (c.pszLanguage)
            ModelObjects::Trp(pView, pk_VERB_VwCollationLngNme, ModelObjects::Obj(c.pszLanguage, pk_TYPE_Name));
        if (c.pszTable)
            ModelObjects::Trp(pView, pk_VERB_VwCollationTblNme, ModelObjects::Obj(c.pszTable, pk_TYPE_Name));
        // Messages pile up over the cases, so the check is for one more than before, not for a
        // total.
        const size_t iBefore = c.pszError ? Messages(c.pszError).size() : 0;
        JnRPGVwGnr gnr(pView, nullptr);
        const std::string strOpn = gnr.rkGetOpnQryF().c_str();
        const size_t iJoin = strOpn.find(" JFLD(");
        ASSERT_NE(iJoin, std::string::npos) << strOpn;
        // The first parenthesis closes the field pair and the second closes JFLD, so from "
        // JFLD((1/CUSCDE 2/CUSCDE)) SRTSEQ(*JOB) " the rest is " SRTSEQ(*JOB) ". This holds only
        // while the join compares a single pair of fields.
        EXPECT_EQ(strOpn.substr(strOpn.find(')', strOpn.find(')', iJoin) + 1) + 1), c.pszExpected) << strOpn;
        if (c.pszError) {
            EXPECT_EQ(Messages(c.pszError).size(), iBefore + 1);
            // The error stops the body from being generated, yet the commands stay readable and
            // well formed, as the check below shows.
            EXPECT_EQ(gnr.GenerateBody(), 0);
        }
        ExpectCommands(gnr);
    }
}

TEST_F(RpgViewTest, ADerivedFieldIsMappedAfterThePlainOnesWithItsError)
{
    QueryModel();
    Derived(m_pOrder, "Order Total", "ORDTOT");
    JnObj* pView = View(m_pOrder, "Orders With Totals", "ORDTOT", {m_pOrderNo});
    ModelObjects::Trp(pView, pk_VERB_VwContainsSys, Sys("All"));
    JnRPGVwGnr gnr(pView, nullptr);
    const std::string strMap = Between(gnr.rkGetOpnQryF().c_str(), " MAPFLD(", " KEYFLD(");
    EXPECT_NE(strMap.find("(ORDTOT '*MAPFLD/**********'))"), std::string::npos) << strMap;
    // The last opening parenthesis of MAPFLD is the one before ORDTOT, which proves that no field
    // is mapped after the derived one.
    EXPECT_EQ(strMap.find("(ORDTOT"), strMap.rfind("(")) << strMap;
    ASSERT_EQ(Messages("E-VW-1695").size(), 1u);
    EXPECT_NE(Messages("E-VW-1695").front().find("Order Total"), std::string::npos);
    ExpectCommands(gnr);
}

TEST_F(RpgViewTest, FiftyOneMappedFieldsAreOneTooMany)
{
    QueryModel();
    // Order's number, status, customer, ship-to name and the customer's name, and 46 more.
    for (int i = 1; i <= 46; ++i) {
        // Two digits keep the names distinct and short, EXT01 to EXT46, well within both buffers
        // and the 10 characters of a name.
        char szName[32], szImpl[16];
        std::snprintf(szName, sizeof szName, "Extra %02d", i);
        std::snprintf(szImpl, sizeof szImpl, "EXT%02d", i);
        ModelObjects::Trp(m_pOrder, pk_VERB_EntHasFld, Named(Field(szName, "Character", "2"), szImpl));
    }
    JnObj* pView = View(m_pOrder, "Wide Orders", "ORDWID", {m_pName});
    JnRPGVwGnr gnr(pView, nullptr);
    ASSERT_EQ(Messages("An OPNQRYF generated view for RPG is allowed a maximum of 50 fields").size(), 1u);
    EXPECT_NE(Messages("maximum of 50").front().find("has 51 fields"), std::string::npos)
        << Messages("maximum of 50").front();
    // The message names ORDWIDR, the view's file name with an R added, not ORDWID alone.
    EXPECT_NE(Messages("maximum of 50").front().find("ORDWIDR"), std::string::npos);
    EXPECT_EQ(gnr.GenerateBody(), 0);
    ExpectCommands(gnr);
}

TEST_F(RpgViewTest, AStateOfAnyValueComparesWithEachValueTheFieldLists)
{
    QueryModel();
    ModelObjects::Trp(m_pStatus, pk_VERB_FldValueVal, Literal(m_pStatus, "Open Value", "O"));
    ModelObjects::Trp(m_pStatus, pk_VERB_FldValueVal, Literal(m_pStatus, "Shipped Value", "S"));
    // This literal belongs to the status field but is not tied to it as a listed value, so X must
    // not show up in the selection.
    Literal(m_pStatus, "Unlisted Value", "X");
    JnObj* pAny = ModelObjects::Obj("Any Status", pk_TYPE_State, m_pStatus);
    ModelObjects::Trp(pAny, pk_VERB_SteMaySys, Sys("*ALL"));
    JnObj* pView = View(m_pOrder, "Listed Orders", "ORDLIS", {m_pName});
    ModelObjects::Trp(pView, pk_VERB_VwSelectsSet, Set(m_pOrder, "Listed", {pAny}));
    JnRPGVwGnr gnr(pView, nullptr);
    // Each listed value once, in the order the field's values are found.
    const std::string strOpn = gnr.rkGetOpnQryF().c_str();
    // Either order of the two values is accepted. The closing parentheses are part of the text, so
    // a repeated value or the unlisted X would fail.
    EXPECT_TRUE(strOpn.find(" QRYSLT('((1/ORDSTS *EQ \"O\" *OR 1/ORDSTS *EQ \"S\"))')") != std::string::npos ||
                strOpn.find(" QRYSLT('((1/ORDSTS *EQ \"S\" *OR 1/ORDSTS *EQ \"O\"))')") != std::string::npos)
        << strOpn;
    ExpectCommands(gnr);
}

TEST_F(RpgViewTest, AKeyTheViewDoesNotShowIsReadFromItsFile)
{
    QueryModel();
    Sets();
    // The view holds the order number only; it is keyed by the customer's name too, and its
    // selection reads the status.
    JnObj* pView = View(m_pOrder, "Order Keys", "ORDKEY", {m_pName, m_pOrderNo});
    ModelObjects::Trp(pView, pk_VERB_VwContainsSys, Sys("Keys"));
    ModelObjects::Trp(pView, pk_VERB_VwSelectsSet, m_pOpenSet);
    JnRPGVwGnr gnr(pView, nullptr);
    const std::string strOpn = gnr.rkGetOpnQryF().c_str();
    // Only ORDNO is mapped, yet the name still leads the keys, in the order given to View. The
    // file number lets a key or a selection name a field that MAPFLD leaves out.
    EXPECT_NE(strOpn.find(" MAPFLD((ORDNO '1/ORDNO')) KEYFLD((2/CUSNAM *ASCEND)(1/ORDNO *ASCEND))"), std::string::npos)
        << strOpn;
    EXPECT_NE(strOpn.find(" QRYSLT('((1/ORDSTS *EQ \"O\" *OR 1/ORDSTS *EQ \"H\"))')"), std::string::npos) << strOpn;
    ExpectCommands(gnr);
}
