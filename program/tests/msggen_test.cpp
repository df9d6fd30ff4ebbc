// The message file and value file generators in the started program: the message file source
// against its golden file and our checker of its statements, the conversion of message texts,
// parameter formats, the message generation object, the value file, and a cancelled run that
// leaves the old file; the generate-and-build list's commands for both files.
#include "program/tests/programfixture.h"
#include "hostagent/check/hostfilecheck.h"

#include "program/genui/jngenstatwin.h"
#include "program/gen/base/jngenmsg.h"
#include "program/gen/base/jngnr.h"
#include "program/gen/base/genbuildopts.h"
#include "program/genui/genlst.h"
#include "program/gen/base/jnrpgvalue.h"
#include "program/gen/helpgen/jnmsggen.h"
#include "program/gen/base/jngentpc.h"

#include "panel/prop/jnpropset.h"
#include "panel/prop/jnstorevalue.h"

#include "repository/genobj/jngenfld.h"
#include "repository/lclmdl/jnmdlfile.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"
#include "repository/property/jnlargeprop.h"

#include "platform/ryguicore/ryevent.h"
#include "platform/ryutil/jnfiledesc.h"
#include "platform/ryutil/rydbcs.h"
#include "testsupport/tempdir.h"
#include "winbase/error/errstore.h"
#include "resources/ids/generate.h"
#include "resources/ids/ui/genlist.h"
#include "testsupport/scriptedui.h"
#include "platform/ryutil/rytextlines.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

namespace {
namespace fs = std::filesystem;

} // namespace

// Keeps a model, its build options and the generated sources together in one folder. Tests add
// objects to the open model, run a generator and read the file back from disk, so they check the
// bytes that were written and not a buffer in memory.
class MsgGenTest : public OpenedProgramTest {
protected:
    // The order matters: the base class opens the model and sets m_strModel, from which all paths
    // here are derived, and only then can the build file be written beside it.
    void SetUp() override
    {
        OpenedProgramTest::SetUp();
        // A failed ASSERT in the base SetUp only returns from that function. Without this check
        // the setup would go on with a model that may not be open.
        if (HasFatalFailure()) return;
        ModelObjects::AllowEdits();
        // The text is in place before ReleaseBuildOptions(), so that options read afterwards come
        // from it. The sourcedir and sourceext entries must agree with MsgFile() and ValFile(),
        // and objectlib is the library expected in the CRTMSGF line.
        WriteFileBytes(BuildFile(), "[Options]\nRelease=550\nGenerateHeader=0\n[Name allocation]\nEnabled=0\n"
                                    "[RPG400Message]\nsourcedir=src/msg\nsourceext=msg\nobjectlib=RYOBJ\n"
                                    "[RPG400Value]\nsourcedir=src/val\nsourceext=val\nobjectlib=RYOBJ\n");
        ReleaseBuildOptions();
        JnGnrNewRun();
    }
    // Undoes what a test can leave behind even when an ASSERT ends it early: the code page 932 of
    // the double-byte test and an open status window. Tests that close the window themselves reach
    // CloseGenStatus() a second time here. The base class goes last, as it was set up first.
    void TearDown() override
    {
        RySetLeadByteCodePage(0);
        JnGnrNewRun();
        CloseGenStatus();
        OpenedProgramTest::TearDown();
    }
    // Same folder and stem as the model with the extension replaced, so a model at dir/x.ext has
    // its options in dir/x.bld.
    std::string BuildFile() const { return fs::path(m_strModel).replace_extension(".bld").string(); }
    std::string Folder() const { return fs::path(m_strModel).parent_path().string(); }
    std::string MsgFile() const { return Folder() + "/src/msg/RYSYMSGF.msg"; }
    std::string ValFile() const { return Folder() + "/src/val/YRYVALVF.val"; }

    // Looks the object up before making it, so that fields naming the same type, such as several
    // "Numeric" ones, share one system object and do not add duplicates.
    static JnObj* System(const char* pszName)
    {
        JnObj* p = pk_TYPE_System->FindObject(pszName, nullptr, nullptr, -1, 0, 0);
        return p ? p : ModelObjects::Obj(pszName, pk_TYPE_System);
    }
    // Length and decimals are passed as text because they are the names of Number objects in the
    // model. A null host type or null decimals leaves that triple out altogether, which is not the
    // same as a zero.
    static JnObj* Field(const char* pszName, const char* pszType, const char* pszLength, const char* pszAS400 = nullptr,
                        const char* pszDecimals = nullptr)
    {
        JnObj* pField = ModelObjects::Obj(pszName, pk_TYPE_Field);
        ModelObjects::Trp(pField, pk_VERB_FldTypeSys, System(pszType));
        ModelObjects::Trp(pField, pk_VERB_FldLengthNbr, ModelObjects::Obj(pszLength, pk_TYPE_Number));
        if (pszAS400) ModelObjects::Trp(pField, pk_VERB_FldAs400Sys, System(pszAS400));
        if (pszDecimals)
            ModelObjects::Trp(pField, pk_VERB_FldDecimalNbr, ModelObjects::Obj(pszDecimals, pk_TYPE_Number));
        return pField;
    }
    // A message with its AS/400 name (none when null), text and parameter fields.
    static JnObj* Message(const char* pszName, const char* pszImpl, const std::string& strText,
                          std::vector<JnObj*> parms = {})
    {
        JnObj* pMsg = ModelObjects::Obj(pszName, pk_TYPE_Message);
        if (pszImpl) ModelObjects::Trp(pMsg, pk_VERB_MsgImplNme, ModelObjects::Obj(pszImpl, pk_TYPE_Name));
        // With empty text the property is never touched. This is how the tests build a message
        // that has no text.
        if (!strText.empty()) {
            JnLargeProperty* pProp = pMsg->pkGetLargeProperty(LP_MESSAGE);
            // EXPECT and not ASSERT, because ASSERT returns without a value and so cannot be used
            // in a function that returns a pointer.
            EXPECT_TRUE(pProp && pProp->fSetText(strText.c_str(), static_cast<LONG>(strText.size())));
        }
        // The triples are added in the order of the vector, and the tests rely on it: the first
        // field describes &1, the second &2.
        for (JnObj* pField : parms) ModelObjects::Trp(pMsg, pk_VERB_MsgParameterFld, pField);
        return pMsg;
    }
    // Title and body are set on the generator object first and reach the model only through
    // fSaveTopic(), which must give 1.
    static JnObj* Topic(const char* pszName, const std::string& strBody)
    {
        JnObj* pTopic = ModelObjects::Obj(pszName, pk_TYPE_Topic);
        JnGenTpc gen(pTopic, nullptr);
        gen.rGetBodyText() = strBody.c_str();
        gen.rGetTitle() = pszName;
        EXPECT_EQ(gen.fSaveTopic(), 1);
        return pTopic;
    }
    // The object is only where the run starts. The file covers the messages of the whole model, so
    // a test passes one message and still sees reports about the others.
    int Generate(JnObj* pObj)
    {
        Jn400MSGGenerator gen(pObj, nullptr);
        return gen.Generate();
    }
    // The number returned is not a plain count of parameters: "&(3:)" alone gives 3, and a bare
    // "&1" adds nothing to it.
    std::string Converted(const char* pszText, int* pnParms = nullptr)
    {
        Jn400MSGGenerator gen(ModelObjects::Obj("Conversion", pk_TYPE_Message), nullptr);
        RyString out;
        int n = gen.iConvertText(pszText, out);
        if (pnParms) *pnParms = n;
        return out.str();
    }
};

TEST_F(MsgGenTest, MessageTextsBecomeHostParametersAndQuotedText)
{
    struct Case {
        const char* pszText;
        const char* pszConverted;
        int nParms;
    };
    // For %s, %d and %x alike only the position counts: the first becomes &1, the second &2. A
    // doubled percent sign becomes one and takes no number. Apostrophes are doubled because the
    // text ends up inside a quoted CL string. CR and LF turn into one blank each, hence the two
    // blanks in "two  lines".
    const Case cases[] = {
        {"Customer %s has %s orders", "Customer &1 has &2 orders", 2},
        {"100%% done", "100% done", 0},
        {"It's late", "It''s late", 0},
        {"Rate %d and %x", "Rate &1 and &2", 2},
        // Not a conversion: stands.
        {"50% off", "50% off", 0},
        {"odd??%", "odd%", 0},
        {"two\r\nlines", "two  lines", 0},
        // Texts numbering their parameters with ampersands keep them; the bracketed form gives
        // the number.
        {"Order &1 for &2", "Order &1 for &2", 0},
        {"Order &1 for &(3:)", "Order &1 for &3", 3},
        // An ampersand after an apostrophe is read again.
        {"&1 x'&(2:)", "&1 x''&2", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszText);
        // Starts at a value that no case expects, so a count that was never stored cannot pass for
        // a zero.
        int n = -1;
        EXPECT_EQ(Converted(c.pszText, &n), c.pszConverted);
        EXPECT_EQ(n, c.nParms);
    }
}

TEST_F(MsgGenTest, TheMessageFileMatchesItsGoldenFileAndOurChecker)
{
    JnObj* pAmount = Field("Order Amount", "Numeric", "7", "Packed", "2");
    // On the host a binary field of up to 4 digits takes 2 bytes and one of 5 to 9 digits takes 4.
    // Lengths 4 and 9 cover both sizes.
    JnObj* pSmall = Field("Line Count", "Numeric", "4", "Binary");
    JnObj* pLarge = Field("Order Total", "Numeric", "9", "Binary");
    JnObj* pName = Field("Customer Name", "Character", "30");
    JnObj* pHelp1 = Topic("Order Help One", "First help.");
    JnObj* pHelp2 = Topic("Order Help Two", "Second help, it's 'quoted'.");
    JnObj* pTwo = Message("Order Exceeds Limit", "ORD0001", "Order %s of %s exceeds its limit", {pName, pAmount});
    ModelObjects::Trp(pTwo, pk_VERB_MsgTopicTpc, pHelp1);
    ModelObjects::Trp(pTwo, pk_VERB_MsgTopicTpc, pHelp2);
    // Two parameters and no placeholder in the text. BLD1709 must still rise by only one below,
    // for the message with too few, so surplus parameters do not count as an error. The lower case
    // name is deliberate input too.
    Message("Percent Done", "ord0002", "100%% of Jim's orders", {pSmall, pLarge});
    // Too few parameters in the model: reported and left out.
    Message("Too Few Parms", "ORD0003", "Needs %s and %s", {pName});
    // No text: reported and left out.
    Message("No Text", "ORD0004", "");
    // No AS/400 name: left out, a warning.
    Message("No Name", nullptr, "Unnamed message");
    // 140 characters against a limit of 130 for the first level text gives the single BLD1442
    // expected below.
    Message("Long Text", "ORD0005", std::string(140, 'L'));

    // The counts are taken before the run and subtracted after it, so that reports made earlier in
    // the test do not disturb the result.
    const int iParmErrors = Messages("BLD1709");
    const int iNoText = Messages("BLD1634");
    const int iCut = Messages("BLD1442");
    const int iNoName = Messages("BLD1582");
    ASSERT_EQ(Generate(pTwo), 1);
    EXPECT_EQ(Messages("BLD1709") - iParmErrors, 1);
    EXPECT_EQ(Messages("BLD1634") - iNoText, 1);
    EXPECT_EQ(Messages("BLD1442") - iCut, 1);
    EXPECT_GE(Messages("BLD1582") - iNoName, 1);
    const std::string strFile = ReadFileBytes(MsgFile());
    // Compares the whole file byte by byte, so any change in layout, order or line breaks shows up
    // here. On failure the generated text is printed, to be held against the golden file.
    EXPECT_EQ(strFile, ReadFileBytes(std::string(TARN_DBGEN_GOLDEN) + "/msggen/RYSYMSGF.msg")) << strFile;
    EXPECT_EQ(CheckMsgFileSource(strFile), std::vector<std::string>{});
    // Our checker finds the faults it is there for.
    const std::vector<std::string> faults =
        CheckMsgFileSource(":ADDMSGD MSGID(AB) MSGF(L/F)\n MSG('x)\nCRTMSGF MSGF(A/B CRTMSGF\n");
    // The bad source carries a fault for each kind: the short identifier AB, the quote opened
    // before x and not closed, the bracket left open after A/B, and a second CRTMSGF within the
    // first. rfind(kind, 0) == 0 matches only at the start of a fault, so the rest of its wording
    // may change.
    for (const char* pszKind : {"MSGID", "apostrophes", "parentheses", "two commands"})
        EXPECT_TRUE(std::any_of(faults.begin(), faults.end(), [&](const std::string& s) {
            return s.rfind(pszKind, 0) == 0;
        })) << pszKind;
}

TEST_F(MsgGenTest, TheFirstLevelTextIsCutAndNeverSplitsADoubleByteCharacter)
{
    // In code page 932 the byte 0x82 is the first half of a double-byte character. The code page
    // has to be set before the generator measures and cuts the text.
    RySetLeadByteCodePage(932);
    // One run of two double-byte characters: the limit is 130; the cut would split the second.
    const std::string strText = std::string(127, 'a') + "\x82\xa0\x82\xa2" + std::string(9, 'b');
    JnObj* pMsg = Message("Wide Text", "WID0001", strText);
    const int iCut = Messages("BLD1442");
    ASSERT_EQ(Generate(pMsg), 1);
    EXPECT_EQ(Messages("BLD1442") - iCut, 1);
    // The report names the limit of 130, although only 129 bytes are kept in this case.
    EXPECT_EQ(Messages("truncated to 130"), 1);
    const std::string strFile = ReadFileBytes(MsgFile());
    std::string strJoined;
    // The source breaks long texts over several lines, so the lines are joined before searching.
    // The closing quote and bracket in the expected text prove that nothing follows the last whole
    // character.
    for (const std::string& strLine : SplitLines(strFile)) strJoined += strLine;
    // 127 single bytes and the first double-byte character; the second would end at 131.
    EXPECT_NE(strJoined.find(std::string(127, 'a') + "\x82\xa0')"), std::string::npos) << strFile;
}

TEST_F(MsgGenTest, ParameterFormatsFollowTheHostTypes)
{
    JnObj* pHex = Field("Raw Key", "Character", "8", "Hex");
    JnObj* pCode = Field("Status Code", "Character", "3");
    JnObj* pAmount = Field("Line Amount", "Numeric", "9", "Packed", "3");
    // A structure is as long as its fields; a packed one among them is reported.
    JnObj* pGroup = ModelObjects::Obj("Line Group", pk_TYPE_Field);
    // The structure's length is 3 for the code plus 9 for the amount, which gives *CHAR 12 below.
    // The packed amount counts with its 9 digits, not with the 5 bytes it takes up when packed.
    ModelObjects::Trp(pGroup, pk_VERB_FldIncludesFld, pCode);
    ModelObjects::Trp(pGroup, pk_VERB_FldIncludesFld, pAmount);
    JnObj* pMsg = Message("Formats", "FMT0001", "%s %s %s", {pHex, pAmount, pGroup});
    const int iStructure = Messages("BLD1665");
    ASSERT_EQ(Generate(pMsg), 1);
    EXPECT_EQ(Messages("BLD1665") - iStructure, 1);
    std::string strJoined;
    for (const std::string& strLine : SplitLines(ReadFileBytes(MsgFile()))) strJoined += strLine;
    // The formats stand in parameter order, and the blank before the last bracket is part of the
    // generated form.
    EXPECT_NE(strJoined.find("FMT((*HEX 8) (*DEC 9 3) (*CHAR 12) )"), std::string::npos) << strJoined;
}

TEST_F(MsgGenTest, TheMessageObjectGivesNamesAndTheLastHelpTopicsText)
{
    JnObj* pNamed = Message("Named Message", "abc0001", "Text");
    JnObj* pUnnamed = Message("Unnamed Message", nullptr, "Text");
    // The name is stored in lower case and comes back in upper case.
    EXPECT_EQ(sGetMsgImplName(pNamed).str(), "ABC0001");
    const int iBefore = Messages("BLD1582");
    char szSgt[256];
    JnGenObj gen(pUnnamed, nullptr, 0);
    // Without a name of its own a message gets the one that JnGenObj derives for the same object,
    // and the call reports BLD1582 once.
    EXPECT_EQ(sGetMsgImplName(pUnnamed).str(), gen.pszGetSgtName(szSgt, 36));
    EXPECT_EQ(Messages("BLD1582") - iBefore, 1);
    // An object that is not a message gives an empty name, not a derived one.
    EXPECT_EQ(sGetMsgImplName(Field("Some Field", "Character", "5")).str(), "");

    ModelObjects::Trp(pNamed, pk_VERB_MsgTopicTpc, Topic("Help First", "first"));
    ModelObjects::Trp(pNamed, pk_VERB_MsgTopicTpc, Topic("Help Second", "second"));
    // Built with 1 as its last argument, the object leaves the host name empty although pNamed has
    // one, while the texts are still loaded. Of the two linked topics the one added last supplies
    // the second level text.
    JnGenMsg msg(pNamed, nullptr, 1);
    EXPECT_EQ(msg.rGetImplName().str(), "");
    EXPECT_EQ(msg.rGetText().str(), "Text");
    EXPECT_EQ(msg.rGetSecondLevelText().str(), "second");
}

TEST_F(MsgGenTest, ACancelledRunLeavesTheOldFileAndAnUnconfiguredOneWritesNone)
{
    JnObj* pMsg = Message("Cancelled Message", "CAN0001", "Text");
    ASSERT_EQ(Generate(pMsg), 1);
    const std::string strOld = ReadFileBytes(MsgFile());
    // Makes the model differ from the old file. Without it a run that ignored the cancel would
    // write the same bytes and the comparison below would prove nothing.
    Message("Added Later", "CAN0002", "More text");
    OpenGenStatus("Generate", "");
    ASSERT_NE(pkGetGenStatWin(), nullptr);
    // The cancel flag lives in the status window, so the window is opened first. Setting the flag
    // before the run stands in for a user pressing the button.
    pkGetGenStatWin()->m_fCancelPressed = 1;
    EXPECT_EQ(Generate(pMsg), 0);
    EXPECT_EQ(ReadFileBytes(MsgFile()), strOld);
    std::vector<std::string> files;
    // Lists the folder rather than testing for one name, so a temporary file is caught whatever it
    // is called.
    for (const auto& e : fs::directory_iterator(Folder() + "/src/msg")) files.push_back(e.path().filename().string());
    EXPECT_EQ(files, std::vector<std::string>{"RYSYMSGF.msg"}) << "no temporary left";
    CloseGenStatus();
}

TEST_F(MsgGenTest, AFolderThatCannotBeMadeGivesNoFileAndTheSystemsReason)
{
    // A plain file takes the place of the folder's parent, so creating blocked/msg must fail with
    // the system's "Not a directory".
    WriteFileBytes(Folder() + "/blocked", "a file");
    WriteFileBytes(BuildFile(), "[Options]\nRelease=550\nGenerateHeader=0\n[Name allocation]\nEnabled=0\n"
                                "[RPG400Message]\nsourcedir=blocked/msg\nsourceext=msg\nobjectlib=RYOBJ\n");
    // The options from SetUp() have to be dropped again, or the run could still use the old source
    // folder.
    ReleaseBuildOptions();
    JnObj* pMsg = Message("Blocked Message", "BLK0001", "Text");
    EXPECT_EQ(Generate(pMsg), 0);
    EXPECT_EQ(m_pApp->pkErrStore->GetLastErrorId(), kMsgFileNotWrittenBecause);
    // The system's own reason must be shown, and the general hint about a file lock must not
    // appear beside it.
    EXPECT_EQ(Messages("Not a directory"), 1);
    EXPECT_EQ(Messages("Possible file lock problem"), 0);
    EXPECT_EQ(ReadFileBytes(Folder() + "/blocked"), "a file");
}

TEST_F(MsgGenTest, TheValueFileListsEachValueWithItsFieldNameAndLiteral)
{
    struct Case {
        const char* pszValue;
        const char* pszType;
        const char* pszLiteral;
        const char* pszWritten;
        const char* pszNameName = nullptr;
    };
    // Numbers lose their commas and leading zeros but keep their decimals: "001,000.50" becomes
    // 1000.50, ".5" gains a zero in front and "000" shrinks to a single 0. Dates lose their
    // dashes. Character text ends at its first line break.
    const Case cases[] = {
        {"Thousand", "Numeric", "001,000.50", "1000.50", "Thousand Marks"},
        {"Half", "Numeric", ".5", "0.5"},
        {"Zero", "Numeric", "000", "0"},
        {"Low Date", "Date", "0001-01-01", "00010101"},
        {"Plain", "Character", "Yes\r\nsecond line", "Yes"},
    };
    std::vector<std::string> expected;
    JnObj* pFirst = nullptr;
    for (const Case& c : cases) {
        JnObj* pField = Field((std::string(c.pszValue) + " Field").c_str(), c.pszType, "10");
        JnObj* pValue = ModelObjects::Obj(c.pszValue, pk_TYPE_Value, pField);
        if (!pFirst) pFirst = pValue;
        JnLargeProperty* pProp = pValue->pkGetLargeProperty(LP_VALUE);
        ASSERT_TRUE(pProp && pProp->fSetText(c.pszLiteral, static_cast<LONG>(std::strlen(c.pszLiteral))));
        char szField[16], szValue[16];
        // Surrogates are written as ten digits with leading zeros, so 123 appears as 0000000123.
        std::snprintf(szField, sizeof szField, "%010ld", static_cast<long>(pField->surGetSurrogate()));
        std::snprintf(szValue, sizeof szValue, "%010ld", static_cast<long>(pValue->surGetSurrogate()));
        expected.push_back(std::string(":FLD=") + szField);
        expected.push_back(std::string(":SGT=") + szValue);
        // The name name when there is one, else the value's own name.
        if (c.pszNameName)
            ModelObjects::Trp(pValue, pk_VERB_ValNameNme, ModelObjects::Obj(c.pszNameName, pk_TYPE_Name));
        expected.push_back(std::string(":NAME=") + (c.pszNameName ? c.pszNameName : c.pszValue));
        expected.push_back(std::string(":VALUE=") + c.pszWritten);
    }
    Jn400ValueGenerator gen(pFirst, nullptr);
    ASSERT_EQ(gen.Generate(), 1);
    const std::vector<std::string> lines = SplitLines(ReadFileBytes(ValFile()));
    // Each line is looked for on its own, so this loop does not check the order of the lines.
    for (const std::string& strLine : expected)
        EXPECT_NE(std::find(lines.begin(), lines.end(), strLine), lines.end()) << strLine;
    // A value takes four lines: FLD, SGT, NAME and VALUE. The total is tested only as a multiple
    // of four, which leaves room for values the model already holds.
    EXPECT_EQ(lines.size() % 4, 0u);
}

TEST_F(MsgGenTest, ACancelledValueFileRunLeavesTheOldFile)
{
    JnObj* pField = Field("Cancel Field", "Character", "5");
    JnObj* pValue = ModelObjects::Obj("Kept", pk_TYPE_Value, pField);
    JnLargeProperty* pProp = pValue->pkGetLargeProperty(LP_VALUE);
    ASSERT_TRUE(pProp && pProp->fSetText("K", 1));
    ASSERT_EQ(Jn400ValueGenerator(pValue, nullptr).Generate(), 1);
    const std::string strOld = ReadFileBytes(ValFile());
    // Makes sure the old file has real content, so that the comparison after the cancelled run
    // cannot succeed on two empty strings.
    ASSERT_NE(strOld.find(":NAME=Kept"), std::string::npos) << strOld;
    JnObj* pLater = ModelObjects::Obj("Added Later", pk_TYPE_Value, pField);
    ASSERT_TRUE(pLater->pkGetLargeProperty(LP_VALUE)->fSetText("L", 1));
    OpenGenStatus("Generate", "");
    ASSERT_NE(pkGetGenStatWin(), nullptr);
    pkGetGenStatWin()->m_fCancelPressed = 1;
    EXPECT_EQ(Jn400ValueGenerator(pValue, nullptr).Generate(), 0);
    EXPECT_EQ(ReadFileBytes(ValFile()), strOld);
    std::vector<std::string> files;
    for (const auto& e : fs::directory_iterator(Folder() + "/src/val")) files.push_back(e.path().filename().string());
    EXPECT_EQ(files, std::vector<std::string>{"YRYVALVF.val"}) << "no temporary left";
    CloseGenStatus();
}

TEST(RpgValueFormat, ValuesAreNormalisedByFieldType)
{
    // The type letter decides what is stripped: a comma goes from a number but stays in character
    // text. An empty number becomes 0. A timestamp keeps its 20 digits, microseconds included, and
    // loses dashes and dots.
    EXPECT_EQ(sFormatRPGValue("1,234", 'n').str(), "1234");
    EXPECT_EQ(sFormatRPGValue("", 'n').str(), "0");
    EXPECT_EQ(sFormatRPGValue("12:30:00", 't').str(), "123000");
    EXPECT_EQ(sFormatRPGValue("0001-01-01-00.00.00.000000", 'z').str(), "00010101000000000000");
    EXPECT_EQ(sFormatRPGValue("a,b", 'c').str(), "a,b");
}

// The list's Message File and Field Values File commands: the program's road to the two
// generators and to the host build of their sources.
class MsgFileCommandTest : public MsgGenTest {
protected:
    // EXPECT does not stop the test, and the pointer may be null, so callers assert on it before
    // using the list.
    JnWinGenList* Open()
    {
        JnWinGenList* pList = pkOpenGenList();
        EXPECT_NE(pList, nullptr);
        return pList;
    }
    // Hands the list a menu event directly, so the test covers the path from command number to
    // generator without a real menu.
    static void Command(JnWinGenList* pList, int iCommand)
    {
        MenuCommandEvt evt(iCommand, 0);
        pList->MenuCommand(evt);
    }
};

TEST_F(MsgFileCommandTest, GenerateWritesTheMessageFileAndTheValueFileOfTheWholeModel)
{
    JnObj* pName = Field("Customer Name", "Character", "30");
    Message("Unknown Customer", "CUS0001", "Customer %s is not known", {pName});
    Message("Customer Closed", "CUS0002", "Customer's account is closed");
    JnObj* pStatus = Field("Order Status", "Character", "1");
    JnObj* pOpen = ModelObjects::Obj("Open", pk_TYPE_Value, pStatus);
    JnLargeProperty* pProp = pOpen->pkGetLargeProperty(LP_VALUE);
    ASSERT_TRUE(pProp && pProp->fSetText("O", 1));
    JnWinGenList* pList = Open();
    ASSERT_NE(pList, nullptr);
    Command(pList, kCmdGenMessageFileGenerate);
    const std::string strFile = ReadFileBytes(MsgFile());
    const std::vector<std::string> lines = SplitLines(strFile);
    // Guards lines[0], which would be out of range for an empty file.
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0], "CRTMSGF MSGF(RYOBJ/RYSYMSGF) TEXT('RY Message File')");
    EXPECT_EQ(
        std::count_if(lines.begin(), lines.end(), [](const std::string& s) { return s.rfind(":ADDMSGD", 0) == 0; }), 2)
        << strFile;
    EXPECT_NE(strFile.find("Customer &1 is not known"), std::string::npos) << strFile;
    EXPECT_EQ(CheckMsgFileSource(strFile), std::vector<std::string>{});
    // The View command finds what Generate wrote.
    char szPath[RY_MAX_PATH];
    EXPECT_EQ(pList->fGetMessageFilePath(szPath), 1);
    // Compared as paths and not as strings, so a difference in separators alone does not fail the
    // test.
    EXPECT_EQ(fs::path(szPath), fs::path(MsgFile()));

    Command(pList, kCmdGenValuesFileGenerate);
    const std::vector<std::string> values = SplitLines(ReadFileBytes(ValFile()));
    EXPECT_NE(std::find(values.begin(), values.end(), ":NAME=Open"), values.end());
    EXPECT_NE(std::find(values.begin(), values.end(), ":VALUE=O"), values.end());
    EXPECT_EQ(pList->fGetFieldValuesFilePath(szPath), 1);
}

TEST_F(MsgFileCommandTest, MessagesThatAreAllLeftOutStillGiveTheCreateLineAndNoMessagesGiveNothing)
{
    JnWinGenList* pList = Open();
    ASSERT_NE(pList, nullptr);
    // No message at all: nothing to generate from, no file.
    EXPECT_EQ(pList->fGenerateMessageFile(), 0);
    EXPECT_EQ(pList->fGenerateValueFile(), 0);
    EXPECT_FALSE(fs::exists(MsgFile()));
    EXPECT_FALSE(fs::exists(ValFile()));
    // Messages none of which can be written: the file creates an empty message file.
    Message("No Text Yet", "EMP0001", "");
    Message("No Host Name", nullptr, "Some text");
    const int iNoText = Messages("BLD1634");
    // A result of 1 means that the file was written, not that it holds a message: both messages
    // are left out here and only the create line remains.
    EXPECT_EQ(pList->fGenerateMessageFile(), 1);
    EXPECT_EQ(Messages("BLD1634") - iNoText, 1);
    const std::string strFile = ReadFileBytes(MsgFile());
    EXPECT_EQ(SplitLines(strFile), std::vector<std::string>{"CRTMSGF MSGF(RYOBJ/RYSYMSGF) TEXT('RY Message File')"})
        << strFile;
    EXPECT_EQ(CheckMsgFileSource(strFile), std::vector<std::string>{});
}

TEST_F(MsgFileCommandTest, BuildAsksFirstAndGoesToTheHostOnlyOnYes)
{
    Message("Build Me", "BLD0001", "Text to build");
    JnWinGenList* pList = Open();
    ASSERT_NE(pList, nullptr);
    pList->SetConfirm(1);
    // No source yet: Build reports the missing file and sends nothing.
    {
        ScriptedUi ui;
        // The scripted answer is used up when the question appears, so Pending() at 0 further down
        // proves that it was asked.
        ui.Message("Message file will be submitted for remote build.", IDYES);
        const int iMissing = Messages("BLD1284");
        EXPECT_EQ(pList->MessageFileCommand(1), 0);
        EXPECT_EQ(Messages("BLD1284") - iMissing, 1);
        EXPECT_EQ(ui.Pending(), 0);
    }
    ASSERT_EQ(pList->fGenerateMessageFile(), 1);
    const std::string strOld = ReadFileBytes(MsgFile());
    // No: nothing goes to the host.
    {
        ScriptedUi ui;
        ui.Message("Message file will be submitted for remote build.", IDNO);
        // BLD1807 is reported when the build turns to the host, which is absent here. Its count
        // therefore shows whether the answer let the build through: unchanged after No, one more
        // after Yes.
        const int iHost = Messages("BLD1807");
        EXPECT_EQ(pList->MessageFileCommand(1), 0);
        EXPECT_EQ(Messages("BLD1807") - iHost, 0);
        EXPECT_EQ(ui.Pending(), 0);
    }
    // Generate and Build with Yes: generated, then the host is asked for, which is not there.
    {
        ScriptedUi ui;
        ui.Message("Message file will be submitted for remote build.", IDYES);
        const int iHost = Messages("BLD1807");
        Command(pList, kCmdGenMessageFileGenBuild);
        EXPECT_EQ(Messages("BLD1807") - iHost, 1);
        EXPECT_EQ(ui.Pending(), 0);
        // The model has not changed since the first run, so generating again must give the same
        // bytes.
        EXPECT_EQ(ReadFileBytes(MsgFile()), strOld);
    }
    // Generate and Build of a values file that does not generate: no question, no build.
    {
        ScriptedUi ui;
        const int iHost = Messages("BLD1807");
        // The model holds no values, so generation returns 0 and the command ends before the
        // build. That is why no answer is scripted for this step.
        Command(pList, kCmdGenValuesFileGenBuild);
        EXPECT_EQ(Messages("BLD1807") - iHost, 0);
    }
}
