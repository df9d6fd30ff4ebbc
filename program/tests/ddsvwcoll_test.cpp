// DDS logical files of views, continued: the sort sequence, language and alternate collating
// table of a keyed view, keys made descending by their seek or left out of the alternate
// sequence, column headings, the physical file of a view with a derived field, and the joins
// and file references DDS cannot hold.
#include "program/tests/ddsvw_fixture.h"

#include "program/gen/base/dbfile/jndbfgnr.h"
#include "program/gen/dbgen/jndbfile.h"

#include "repository/metadata/jnknowntypes.h"
#include "repository/object/jntriple.h"
#include "platform/ryutil/rytextlines.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {
// Returns the first line containing the part, or an empty string when there is none. A caller
// comparing the result with an expected line then gets an ordinary failure.
std::string FirstLineWith(const std::string& strFile, const std::string& strPart)
{
    for (const std::string& strLine : SplitLines(strFile))
        if (strLine.find(strPart) != std::string::npos) return strLine;
    return "";
}
} // namespace

class DdsViewCollationTest : public DdsViewTest {
protected:
    // Finds the triple that makes the field a key of the view, so that settings such as descending
    // order can hang on that key alone. The result is null when the field is not a key of the
    // view; the callers ask just for fields they passed to View.
    JnTriple* KeyTriple(JnObj* pView, JnObj* pField)
    {
        for (JnTriple* p = pView->pkGetTriples(); p; p = p->pkNext())
            if (p->pkGetVerb() == pk_VERB_VwKeyFld && p->pobjGetTarget() == pField) return p;
        return nullptr;
    }
    // Builds a Customer view keyed by limit and then code, with the given collation but no weight,
    // language or table, which the caller adds where a case needs them. The view's name is derived
    // from the file name, so different files give different views, and the error checks can look
    // for that name.
    JnObj* Collated(const char* pszFile, const char* pszCollation)
    {
        JnObj* pView = View(m_pCustomer, (std::string("Collated ") + pszFile).c_str(), pszFile, {m_pLimit, m_pCode});
        ModelObjects::Trp(pView, pk_VERB_VwCollationSys, Sys(pszCollation));
        return pView;
    }
};

TEST_F(DdsViewCollationTest, TheCreateCommandNamesTheSortSequenceOfTheCollation)
{
    Model();
    // A null weight, language or table means that no such triple is added to the view, which is
    // how a case leaves the setting out.
    struct Case {
        const char* pszCollation;
        const char* pszWeight;
        const char* pszLanguage;
        const char* pszTable;
        const char* pszCommand;
    };
    // Without a weight the Language collation falls to the shared sequence, *LANGIDSHR, and Unique
    // changes it to *LANGIDUNQ. Language build needs no name because it takes the job's language.
    // Table build puts the table in SRTSEQ, while Table source leaves the command as it is for
    // None and names the table inside the DDS instead.
    const Case cases[] = {
        {"None", nullptr, nullptr, nullptr, "     Z* CRTLF MAINT(*IMMED) "},
        {"Build", nullptr, nullptr, nullptr, "     Z* CRTLF MAINT(*IMMED) SRTSEQ(*JOB) "},
        {"Language", nullptr, "FRA", nullptr, "     Z* CRTLF MAINT(*IMMED) SRTSEQ(*LANGIDSHR) LANGID(FRA) "},
        {"Language", "Unique", "FRA", nullptr, "     Z* CRTLF MAINT(*IMMED) SRTSEQ(*LANGIDUNQ) LANGID(FRA) "},
        {"Language build", nullptr, nullptr, nullptr, "     Z* CRTLF MAINT(*IMMED) SRTSEQ(*LANGIDSHR) LANGID(*JOB) "},
        {"Table build", nullptr, nullptr, "CUSSEQ", "     Z* CRTLF MAINT(*IMMED) SRTSEQ(CUSSEQ) "},
        {"Table source", nullptr, nullptr, "CUSSEQ", "     Z* CRTLF MAINT(*IMMED) "},
    };
    int i = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszCommand);
        // The counter gives each case its own file, CUSCL0 to CUSCL6, so no case reads the output
        // of another.
        const std::string strFile = "CUSCL" + std::to_string(i++);
        JnObj* pView = Collated(strFile.c_str(), c.pszCollation);
        if (c.pszWeight) ModelObjects::Trp(pView, pk_VERB_VwCollationWgtSys, Sys(c.pszWeight));
        if (c.pszLanguage)
            ModelObjects::Trp(pView, pk_VERB_VwCollationLngNme, ModelObjects::Obj(c.pszLanguage, pk_TYPE_Name));
        if (c.pszTable)
            ModelObjects::Trp(pView, pk_VERB_VwCollationTblNme, ModelObjects::Obj(c.pszTable, pk_TYPE_Name));
        const std::string strDds = Generate(pView, (strFile + ".dds").c_str());
        // The whole line is compared, including its trailing blank, so an extra parameter fails as
        // surely as a missing one.
        EXPECT_EQ(FirstLineWith(strDds, "     Z* CR"), c.pszCommand);
        // Only a table source is named as the alternate collating sequence.
        EXPECT_EQ(strDds.find("ALTSEQ(") != std::string::npos, std::string(c.pszCollation) == "Table source") << strDds;
    }
    // An unkeyed view has no sort sequence.
    JnObj* pUnkeyed = View(m_pCustomer, "Unkeyed Customers", "CUSUNK", {});
    // The collation is set just as in the Build case above; the absence of keys is what keeps
    // SRTSEQ out of the command.
    ModelObjects::Trp(pUnkeyed, pk_VERB_VwCollationSys, Sys("Build"));
    EXPECT_EQ(FirstLineWith(Generate(pUnkeyed, "CUSUNK.dds"), "     Z* CR"), "     Z* CRTLF MAINT(*IMMED) ");
}

TEST_F(DdsViewCollationTest, ATableSourceIsTheAlternateSequenceThatKeysMayIgnore)
{
    Model();
    JnObj* pView = Collated("CUSALT", "Table source");
    ModelObjects::Trp(pView, pk_VERB_VwCollationTblNme, ModelObjects::Obj("CUSSEQ", pk_TYPE_Name));
    // The limit descends and ignores the alternate sequence; the code ignores it.
    JnTriple* pLimit = KeyTriple(pView, m_pLimit);
    // These settings hang on the key triples, so the two keys can differ: the limit gets two
    // settings and the code one.
    ModelObjects::Trp(pLimit, pk_VERB_TrpCollatesSys, Sys("Descending"));
    ModelObjects::Trp(pLimit, pk_VERB_TrpAlternateSys, Sys("Ignore"));
    ModelObjects::Trp(KeyTriple(pView, m_pCode), pk_VERB_TrpAlternateSys, Sys("Ignore"));
    const std::string strDds = Generate(pView, "CUSALT.dds");
    // Both keywords apply to the whole file, so they stand on lines without a field name, and
    // UNIQUE comes first.
    EXPECT_NE(strDds.find("     A                                      UNIQUE\n"
                          "     A                                      ALTSEQ( CUSSEQ )\n"),
              std::string::npos)
        << strDds;
    // A key's first keyword shares the line with its name and a second one goes on a line of its
    // own with the name left blank. CUSLIM therefore takes two lines and CUSCDE one.
    EXPECT_NE(strDds.find("     A          K CUSLIM                    DESCEND\n"
                          "     A                                      NOALTSEQ\n"
                          "     A          K CUSCDE                    NOALTSEQ\n"),
              std::string::npos)
        << strDds;

    // Without a collation the alternate sequence is not named, nor ignored.
    JnObj* pPlain = View(m_pCustomer, "Plain Customers", "CUSPLN", {m_pCode});
    ModelObjects::Trp(KeyTriple(pPlain, m_pCode), pk_VERB_TrpAlternateSys, Sys("Ignore"));
    // Searching for ALTSEQ also finds NOALTSEQ, so this one search covers both the file keyword
    // and the key keyword.
    EXPECT_EQ(Generate(pPlain, "CUSPLN.dds").find("ALTSEQ"), std::string::npos);
}

TEST_F(DdsViewCollationTest, AMissingLanguageOrTableNameWritesNoFile)
{
    Model();
    const struct {
        const char* pszCollation;
        const char* pszError;
    } cases[] = {{"Language", "E-DDS-1787"}, {"Table build", "E-DDS-1786"}, {"Table source", "E-DDS-1786"}};
    int i = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszCollation);
        const std::string strFile = "CUSNO" + std::to_string(i++);
        // Two of the cases raise the same error number, so the count is taken relative to the one
        // before. In the third case one E-DDS-1786 is already there and the count has to reach 2.
        const size_t iBefore = Messages(c.pszError).size();
        // Collated adds no language or table name, which is exactly what these collations lack.
        // The generator must refuse with 0.
        EXPECT_EQ(fGenerateDbFile(Collated(strFile.c_str(), c.pszCollation)), 0);
        ASSERT_EQ(Messages(c.pszError).size(), iBefore + 1);
        // The newest message is the last one, and it must name this case's view, not the view of
        // an earlier case with the same error.
        EXPECT_NE(Messages(c.pszError).back().find("Collated " + strFile), std::string::npos);
        EXPECT_FALSE(std::filesystem::exists(Src() + "/dds/" + strFile + ".dds"));
    }
}

TEST_F(DdsViewCollationTest, APrimaryViewOfAKeyThatSeeksPreviousDescends)
{
    Model();
    // The seek belongs to the entity's known-by triple, not to the view, so it reaches a view just
    // when the view takes its order from the entity's key.
    for (JnTriple* p = m_pCustomer->pkGetTriples(); p; p = p->pkNext())
        if (p->pkGetVerb() == pk_VERB_EntKnownFld) ModelObjects::Trp(p, pk_VERB_TrpSeekSys, Sys("Previous"));
    // No keys are passed and the order is Primary, so the key line has to come from Customer's own
    // key, the code.
    const std::string strDds = Generate(View(m_pCustomer, "Latest Customers", "CUSLST", {}, "Primary"), "CUSLST.dds");
    EXPECT_EQ(FirstLineWith(strDds, "     A          K "), "     A          K CUSCDE                    DESCEND");
    // Selected keys take no order from the seek.
    const std::string strSelected = Generate(View(m_pCustomer, "Coded Customers", "CUSCOD", {m_pCode}), "CUSCOD.dds");
    // The seek is still in the model here. The line ends after the name, padded to ten positions:
    // six letters of CUSCDE and four blanks, with no DESCEND.
    EXPECT_EQ(FirstLineWith(strSelected, "     A          K "), "     A          K CUSCDE    ");
}

TEST_F(DdsViewCollationTest, DatabaseLabelsGiveEveryFieldItsColumnHeading)
{
    Model();
    // The option is set before generating. The heading is the field's model name, not its DDS
    // name, as with the text beside it.
    Options("Options", {{"DatabaseLabels", "1"}});
    const std::string strDds = Generate(View(m_pCustomer, "Labelled Customers", "CUSLBL", {m_pCode}), "CUSLBL.dds");
    EXPECT_NE(strDds.find("     A            CUSCDE                    TEXT( 'Customer Code' )\n"
                          "     A                                      COLHDG( 'Customer Code' )\n"),
              std::string::npos)
        << strDds;
    EXPECT_NE(strDds.find("COLHDG( 'Credit Limit' )\n"), std::string::npos) << strDds;
}

TEST_F(DdsViewCollationTest, AViewWithADerivedFieldIsAPhysicalFileWithoutMembers)
{
    Model();
    JnObj* pTotal = Named(Field("Customer Total", "Numeric", "11", "2"), "CUSTOT");
    JnObj* pFunction = ModelObjects::Obj("Customer Total Function", pk_TYPE_Function);
    ModelObjects::Trp(pFunction, pk_VERB_FncTypeSys, Sys("Database"));
    // The function hangs on the triple that gives Customer the derived field. That triple marks
    // the total as calculated rather than stored.
    ModelObjects::Trp(ModelObjects::Trp(m_pCustomer, pk_VERB_EntHasDrvFld, pTotal), pk_VERB_TrpDerivedFnc, pFunction);
    JnObj* pView = View(m_pCustomer, "Customer Totals", "CUSTOT", {m_pCode});
    // The view must contain the derived field for this case to arise, hence the request for all
    // fields.
    ModelObjects::Trp(pView, pk_VERB_VwContainsSys, Sys("All"));
    const std::string strDds = Generate(pView, "CUSTOT.dds");
    // The command creates a physical file, not a logical one, and MBR(*NONE) creates it without a
    // member to hold data.
    EXPECT_EQ(FirstLineWith(strDds, "     Z* CR"), "     Z* CRTPF MBR(*NONE) ");
    // Typed fields, no file references.
    EXPECT_NE(FirstLineWith(strDds, " CUSCDE ").find("6A "), std::string::npos) << strDds;
    // The type comes from the model: a numeric field of 9 digits with 2 decimals is written as
    // packed, 9P 2. If the field's line were missing, the empty string would make this fail too.
    EXPECT_NE(FirstLineWith(strDds, " CUSLIM ").find("9P 2 "), std::string::npos) << strDds;
    EXPECT_EQ(strDds.find("PFILE("), std::string::npos) << strDds;
}

TEST_F(DdsViewCollationTest, ALeftAndAnInnerJoinWriteNoFile)
{
    Model();
    JnObj* pCarrier = ModelObjects::Obj("Carrier", pk_TYPE_Entity);
    JnObj* pCarrierCode = Named(Field("Carrier Code", "Character", "4"), "CARCDE");
    JnObj* pCarrierName = Named(Field("Carrier Name", "Character", "20"), "CARNAM");
    ModelObjects::Trp(pCarrier, pk_VERB_EntKnownFld, pCarrierCode);
    ModelObjects::Trp(pCarrier, pk_VERB_EntHasFld, pCarrierName);
    Table(pCarrier, "Carrier File", "DDS", "CARPF");
    // The triple is kept because the view's join below has to name this very reference.
    JnTriple* pShips = ModelObjects::Trp(m_pOrder, pk_VERB_EntRefersEnt, pCarrier);
    ModelObjects::Trp(pShips, pk_VERB_TrpVirtualFld, pCarrierName);
    // Both references now show a name from another file, so the view needs two joins besides the
    // order file.
    ModelObjects::Trp(m_pRefers, pk_VERB_TrpVirtualFld, m_pName);
    JnObj* pView = View(m_pOrder, "Orders Shipped", "ORDSHP", {m_pOrderNo});
    // The join types differ on purpose of the case: an inner join to Customer and a left join to
    // Carrier. An inner join by itself generates a file, so it is the mixture that has to be
    // refused.
    ModelObjects::Trp(ModelObjects::Trp(pView, pk_VERB_VwJoinTrp, m_pRefers), pk_VERB_TrpTypeSys, Sys("Inner"));
    ModelObjects::Trp(ModelObjects::Trp(pView, pk_VERB_VwJoinTrp, pShips), pk_VERB_TrpTypeSys, Sys("Left"));
    EXPECT_EQ(fGenerateDbFile(pView), 0);
    ASSERT_EQ(Messages("E-DDS-1698").size(), 1u);
    EXPECT_NE(Messages("E-DDS-1698").front().find("Orders Shipped"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(Src() + "/dds/ORDSHP.dds"));
}

TEST_F(DdsViewCollationTest, TheThirtyThirdFileReferenceIsReportedOnce)
{
    Model();
    // Order refers to 32 more entities and shows each one's name.
    for (int i = 1; i <= 32; ++i) {
        // The two digits keep the names in step, from PTC01 to PTC32, and the longest texts, such
        // as Party 32 Code, fit their buffers. Both buffers are reused for each name, so every
        // object is made before the next text overwrites its name.
        char szName[32], szImpl[16];
        std::snprintf(szName, sizeof szName, "Party %02d", i);
        JnObj* pParty = ModelObjects::Obj(szName, pk_TYPE_Entity);
        std::snprintf(szName, sizeof szName, "Party %02d Code", i);
        std::snprintf(szImpl, sizeof szImpl, "PTC%02d", i);
        ModelObjects::Trp(pParty, pk_VERB_EntKnownFld, Named(Field(szName, "Character", "4"), szImpl));
        std::snprintf(szName, sizeof szName, "Party %02d Name", i);
        std::snprintf(szImpl, sizeof szImpl, "PTN%02d", i);
        JnObj* pPartyName = Named(Field(szName, "Character", "10"), szImpl);
        ModelObjects::Trp(pParty, pk_VERB_EntHasFld, pPartyName);
        std::snprintf(szName, sizeof szName, "Party %02d File", i);
        std::snprintf(szImpl, sizeof szImpl, "PTY%02dPF", i);
        Table(pParty, szName, "DDS", szImpl);
        // The inner call makes Order refer to the party and the outer one shows the party's name
        // through that reference, so the view has to reach the party's file. The reference to
        // Customer shows no field in this test. That leaves the order file and 32 party files, 33
        // references, one more than the limit.
        ModelObjects::Trp(ModelObjects::Trp(m_pOrder, pk_VERB_EntRefersEnt, pParty), pk_VERB_TrpVirtualFld, pPartyName);
    }
    JnObj* pView = View(m_pOrder, "Orders Of Every Party", "ORDPTY", {m_pOrderNo});
    fGenerateDbFile(pView);
    ASSERT_EQ(Messages("E-DDS-1262").size(), 1u);
    // The text stops before the party's number, so the check does not depend on the order in which
    // the references are gathered.
    EXPECT_NE(Messages("E-DDS-1262").front().find("Reference to 'Table: Party "), std::string::npos)
        << Messages("E-DDS-1262").front();
    EXPECT_NE(Messages("E-DDS-1262").front().find("'32'"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(Src() + "/dds/ORDPTY.dds"));
}

TEST_F(DdsViewCollationTest, AStateOfAnyValueSelectsEachValueTheFieldLists)
{
    Model();
    // The triple from the field is what lists a value. The third value below belongs to the field
    // too but gets no such triple.
    ModelObjects::Trp(m_pStatus, pk_VERB_FldValueVal, Literal(m_pStatus, "Open Value", "O"));
    ModelObjects::Trp(m_pStatus, pk_VERB_FldValueVal, Literal(m_pStatus, "Shipped Value", "S"));
    Literal(m_pStatus, "Unlisted Value", "X");
    JnObj* pAny = ModelObjects::Obj("Any Status", pk_TYPE_State, m_pStatus);
    // The state names no value itself; its *ALL has to be expanded from the field's list, giving
    // one select rule for O and one for S.
    ModelObjects::Trp(pAny, pk_VERB_SteMaySys, Sys("*ALL"));
    JnObj* pSet = ModelObjects::Obj("Listed Orders", pk_TYPE_Set, m_pOrder);
    ModelObjects::Trp(pSet, pk_VERB_SetIsSte, pAny);
    JnObj* pView = View(m_pOrder, "Listed Orders View", "LISTLF", {m_pOrderNo});
    ModelObjects::Trp(pView, pk_VERB_VwSelectsSet, pSet);
    const std::string strDds = Generate(pView, "LISTLF.dds");
    EXPECT_NE(strDds.find("     A          S ORDSTS                    COMP( EQ 'O' )\n"), std::string::npos) << strDds;
    EXPECT_NE(strDds.find("     A          S ORDSTS                    COMP( EQ 'S' )\n"), std::string::npos) << strDds;
    // The value X exists in the model, so finding it here would mean that the rules were built
    // from the field's values at large and not from its list.
    EXPECT_EQ(strDds.find("'X'"), std::string::npos) << strDds;
}
