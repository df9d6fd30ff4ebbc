// The texts and pictures of objects through their large properties, their modification
// date, the export lines, help topics and the component manager's original names.
#include "testsupport/model_fixture.h"

#include "repository/cmpmgr/rycmobject.h"
#include "repository/cmpmgr/rycompmgr.h"
#include "repository/property/jnlargeprop.h"
#include "repository/utils/jnhelpview.h"

#include "platform/ryguicore/rytextctl.h"
#include "platform/ryutil/jnfiledesc.h"
#include "platform/ryutil/jnintoptions.h"
#include "platform/ryutil/ryctime.h"
#include "platform/ryutil/rydefault.h"
#include "platform/ryutil/ryprogdir.h"
#include "testsupport/tempdir.h"
#include "resources/ids/helptopics.h"
#include "resources/ids/objects.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {
// Takes over the array returned by LoadToBuf and frees it with delete[] once the text is copied. A
// null result becomes "<null>", so that a missing text can be told from an empty one.
std::string Text(char* psz)
{
    std::unique_ptr<char[]> p(psz);
    return p ? std::string(p.get()) : std::string("<null>");
}

// A control held in memory. It starts with "old", so a load that sets an empty text leaves a
// trace, and it counts the calls to SetText. The text passed in must not be null, since it is
// assigned to a std::string.
class FakeControl : public TextControl {
public:
    void SetText(const char* pszText) override
    {
        strText = pszText;
        ++iSets;
    }
    RyString GetText() const override { return RyString(strText); }
    int GetTextLen() const override { return static_cast<int>(strText.size()); }
    std::string strText = "old";
    int iSets = 0;
};

// Makes the object's owner another user who grants nothing.
void MakeForeign(JnObj* pObj)
{
    pObj->SetPermission(1, 0, 0);
    // The accessor returns a reference, so the owner is changed directly. User 9 is not the
    // current user, and with the permissions above an editing check on the object fails.
    pObj->rsurGetUserSur() = Sur(1, 9);
}
} // namespace

using ObjectTextTest = ModelTest;

// SaveFromBuf compares the new text with the stored one before it asks for permission. Saving an
// unchanged text therefore succeeds even on an object that the user may not edit.
TEST_F(ObjectTextTest, TextsAreSavedOnlyWhenTheyChange)
{
    JnObj* pMsg = NewObj("Greeting", pk_TYPE_Message);
    ASSERT_TRUE(pMsg);
    EXPECT_EQ(Text(pMsg->LoadToBuf(LP_MESSAGE, 0)), "<null>");
    // No text and an empty one: nothing is made.
    EXPECT_EQ(pMsg->SaveFromBuf(LP_MESSAGE, "", 0), 1);
    EXPECT_EQ(pMsg->pkFindLargeProperty(LP_MESSAGE, 0), nullptr);

    // The length is passed separately and leaves out the terminator.
    ASSERT_EQ(pMsg->SaveFromBuf(LP_MESSAGE, "Hello", 5), 1);
    EXPECT_EQ(Text(pMsg->LoadToBuf(LP_MESSAGE, 0)), "Hello");
    EXPECT_TRUE(pMsg->fHasRealLP(LP_MESSAGE));
    EXPECT_FALSE(pMsg->fHasRealLP(LP_NARRATIVE));
    // Inherited texts come only through inheritance, which this object has none of.
    EXPECT_EQ(Text(pMsg->LoadToBuf(LP_MESSAGE, 1)), "<null>");
    EXPECT_FALSE(pMsg->fHasInheritedLP(LP_MESSAGE));
    EXPECT_EQ(pMsg->pkGetInheritedLargeProperty(LP_MESSAGE), nullptr);

    // The same text again is not written, even when the object may no longer be changed.
    JnLargeProperty* pProp = pMsg->pkFindLargeProperty(LP_MESSAGE, 1);
    // The address is kept because it would move if the text were written again, which makes an
    // unneeded write visible.
    LONG lAddr = pProp->lGetDiskAddr();
    MakeForeign(pMsg);
    cb().messages.clear();
    EXPECT_EQ(pMsg->SaveFromBuf(LP_MESSAGE, "Hello", 5), 1);
    EXPECT_EQ(pProp->lGetDiskAddr(), lAddr);
    EXPECT_TRUE(cb().messages.empty());
    // Another text is refused.
    EXPECT_EQ(pMsg->SaveFromBuf(LP_MESSAGE, "Bye", 3), 0);
    EXPECT_EQ(cb().MessageIds(), std::vector<int>{kMsgNoPermission});
    // The refused save left the stored text as it was.
    EXPECT_EQ(Text(pMsg->LoadToBuf(LP_MESSAGE, 0)), "Hello");
}

// A text makes the round trip from a control to the object and back. Without a control both
// functions raise an assertion and return 0.
TEST_F(ObjectTextTest, TextsGoToAndComeFromControls)
{
    JnObj* pLabel = NewObj("Title", pk_TYPE_Label);
    ASSERT_TRUE(pLabel);
    FakeControl ctrl;
    EXPECT_EQ(pLabel->LoadToCtrl(LP_LABEL, &ctrl, 0), 1);
    // Loading when there is no text still succeeds and clears the control, so nothing of an
    // earlier object stays on show.
    EXPECT_EQ(ctrl.strText, "");
    ctrl.strText = "Order total";
    ASSERT_EQ(pLabel->SaveFromCtrl(LP_LABEL, &ctrl), 1);
    // This replaces the control's text behind the object's back, so the next check passes only if
    // the text really comes from the object.
    ctrl.strText = "stale";
    EXPECT_EQ(pLabel->LoadToCtrl(LP_LABEL, &ctrl, 0), 1);
    EXPECT_EQ(ctrl.strText, "Order total");
    // Two loads and one save add up to three calls of SetText. The direct assignments to strText
    // are not counted.
    EXPECT_EQ(ctrl.iSets, 3);

    AssertRecorder asserts;
    EXPECT_EQ(pLabel->LoadToCtrl(LP_LABEL, nullptr, 0), 0);
    EXPECT_EQ(pLabel->SaveFromCtrl(LP_LABEL, nullptr), 0);
    EXPECT_EQ(asserts.failures().size(), 2u);
}

// SavePicture keeps the handle and the file name, and LoadPicture returns the same handle,
// whatever size is asked for here: nothing is copied or scaled.
TEST_F(ObjectTextTest, PicturesAreHandedOverAsTheyAre)
{
    JnObj* pEntity = NewObj("Customer");
    ASSERT_TRUE(pEntity);
    RyString strName;
    EXPECT_EQ(pEntity->LoadPicture(strName, 32, 32, 0, 0), nullptr);
    // This is the address of a local variable used as a token, not a real bitmap, so it may be
    // compared but not drawn or freed.
    auto* hBitmap = reinterpret_cast<HBITMAP>(&strName);
    RyString strFile("customer.bmp");
    ASSERT_EQ(pEntity->SavePicture(hBitmap, strFile), 1);
    EXPECT_EQ(pEntity->LoadPicture(strName, 32, 32, 0, 0), hBitmap);
    EXPECT_STREQ(strName, "customer.bmp");
    EXPECT_EQ(pEntity->LoadPicture(strName, 32, 32, 0, 1), nullptr);

    // An object that may not be changed gets no picture property.
    JnObj* pOther = NewObj("Supplier");
    MakeForeign(pOther);
    EXPECT_EQ(pOther->SavePicture(hBitmap, strFile), 0);
}

// The date of an object comes from its triples. A triple counts when it is modified and visible;
// with none that qualifies the date is 0 and its text is empty.
TEST_F(ObjectTextTest, TheLatestModificationDate)
{
    JnObj* pA = NewObj("A");
    JnObj* pB = NewObj("B");
    ASSERT_TRUE(pA && pB);
    // The buffer starts with "x" to show that the empty text is really written.
    char sz[64] = "x";
    EXPECT_EQ(pA->LastModDate(), 0);
    EXPECT_STREQ(pA->pszLastModDate(sz, sizeof sz), "");
    JnTriple* pTriple = NewTrp(pA, pk_VERB_EntIsEnt, pB);
    ASSERT_TRUE(pTriple);
    pTriple->SetModDate(1254355199);
    EXPECT_EQ(pA->LastModDate(), 1254355199);
    RyCTime t(1254355199);
    // The expected text is formatted by RyCTime from the same value and not spelled out, so the
    // test does not depend on how dates and times are shown.
    EXPECT_EQ(std::string(pA->pszLastModDate(sz, sizeof sz)), std::string(t.GetShortDate()) + " " + t.GetTime());
    // A triple that is not modified, or not visible, does not date the object.
    pTriple->ClearLocalFlags();
    EXPECT_EQ(pA->LastModDate(), 0);
    // The modified mark is restored first, so that the 0 below is due to the placement alone.
    pTriple->SetDataModified(1);
    Place(pTriple, m_apLevel[2]->iGetId());
    EXPECT_EQ(pA->LastModDate(), 0);
}

// An object's narrative stands in for its own name in a stub name. A package keeps its name
// despite its narrative, and an object without a narrative, or with an empty one, falls back to
// its name.
TEST_F(ObjectTextTest, StubNamesAreNarrativesInPlaceOfNames)
{
    JnObj* pCustomer = NewObj("Customer");
    JnObj* pTable = NewObj("CUST", pk_TYPE_Table, pCustomer);
    JnObj* pPackage = NewObj("Shop", pk_TYPE_Package);
    JnObj* pPlain = NewObj("Order");
    JnObj* pEmpty = NewObj("Invoice");
    ASSERT_TRUE(pCustomer && pTable && pPackage && pPlain && pEmpty);
    for (JnObj* pObj : {pCustomer, pTable, pPackage}) ASSERT_EQ(pObj->SaveFromBuf(LP_NARRATIVE, "OrderService", 12), 1);
    // A first save of an empty text would create nothing. Saving "x" and then emptying it leaves a
    // narrative that exists but has no content.
    ASSERT_EQ(pEmpty->SaveFromBuf(LP_NARRATIVE, "x", 1), 1);
    ASSERT_EQ(pEmpty->SaveFromBuf(LP_NARRATIVE, "", 0), 1);
    // Only the narrative is taken: another text is not a stub name.
    ASSERT_EQ(pPlain->SaveFromBuf(LP_COMMENT, "A comment", 9), 1);

    struct Case {
        JnObj* pObj;
        DWORD dwFlags;
        const char* pszStub;
        const char* pszAppended; // by DoStubName, which puts no type in front
    };
    const Case kCases[] = {
        {pCustomer, 0, "OrderService", "OrderService"},
        // The scope keeps its name; the prefixes are those of the display name.
        {pTable, 0, "Customer.OrderService", "Customer.OrderService"},
        {pTable, JN_NAME_TYPE, "Table: Customer.OrderService", "Customer.OrderService"},
        {pTable, JN_NAME_NO_SCOPE | JN_NAME_TYPE_ID, "TBL: OrderService", "OrderService"},
        {pPackage, 0, "Shop", "Shop"},
        {pPlain, 0, "Order", "Order"},
        {pEmpty, 0, "Invoice", "Invoice"},
    };
    for (const Case& c : kCases) {
        char szBuf[64] = {};
        EXPECT_STREQ(c.pObj->pszStubName(szBuf, c.dwFlags, nullptr), c.pszStub) << c.pObj->pszGetName();
        EXPECT_STREQ(szBuf, c.pszStub);
        // The leading "<" shows that DoStubName appends to the string and does not replace it.
        RyString str("<");
        c.pObj->DoStubName(str, c.dwFlags, nullptr);
        EXPECT_EQ(std::string(str), std::string("<") + c.pszAppended);
    }
    // The narrative affects stub names alone; the display name stays "Customer".
    EXPECT_STREQ(pCustomer->pszName(nullptr, 0, nullptr), "Customer");
    JnIntOptions::SetIntOption(JN_OPT_SHOW_SURROGATES, 1);
    // The surrogate is still the object's own and follows the stub name.
    EXPECT_STREQ(pCustomer->pszStubName(nullptr, 0, nullptr), "OrderService [-1]");

    // A deleted narrative is no stub name.
    pCustomer->pkFindLargeProperty(LP_NARRATIVE, 1)->GetLoadProp().iDeleted = 1;
    JnIntOptions::SetIntOption(JN_OPT_SHOW_SURROGATES, 0);
    // The narrative is marked as deleted but still there, so the lookup of stub names has to check
    // the mark as well.
    EXPECT_STREQ(pCustomer->pszStubName(nullptr, 0, nullptr), "Customer");
}

// Gives the tests below the exact bytes that an export function writes, by letting it write to a
// file in a temporary folder.
class ExportLineTest : public ModelTest {
protected:
    // The inner block destroys the JnFileDesc before the file is read back. Every call opens the
    // same path with "w", so lines of an earlier call do not show up in a later result.
    std::string Lines(const std::function<void(JnFileDesc&)>& write)
    {
        std::string strPath = dir.File("export.txt");
        {
            JnFileDesc file;
            EXPECT_TRUE(file.fOpen(strPath.c_str(), "w"));
            write(file);
        }
        return ReadFileBytes(strPath);
    }
    TempDir dir;
};

// The quoted name is followed by padding of 32 minus its length, which lines up the display names:
// 8 letters get 24 blanks, 30 letters get 2, and the empty name of a triple gets 32.
TEST_F(ExportLineTest, ObjectAndTripleLines)
{
    JnObj* pEntity = NewObj("Customer");
    JnObj* pLong = NewObj("A name of exactly thirty chars");
    ASSERT_TRUE(pEntity && pLong);
    JnTriple* pTriple = NewTrp(pEntity, pk_VERB_EntIsEnt, pLong);
    ASSERT_TRUE(pTriple);
    // The line of a triple ends with its source and target surrogates, so both are set to those of
    // the two objects.
    pTriple->surSetSourceSur(pEntity->surGetSurrogate());
    pTriple->surSetTargetSur(pLong->surGetSurrogate());
    // The numbers are turned into text now, because the entity's surrogate is set to 0 further
    // down.
    std::string strSur = std::to_string(pEntity->surGetSurrogate());
    std::string strLongSur = std::to_string(pLong->surGetSurrogate());
    std::string strTrpSur = std::to_string(pTriple->surGetSurrogate());
    EXPECT_EQ(Lines([&](JnFileDesc& f) { pEntity->WriteObjectName(f); }),
              strSur + ", ENT, \"Customer\", " + std::string(24, ' ') + "Customer\n");
    EXPECT_EQ(Lines([&](JnFileDesc& f) { pLong->WriteObjectName(f); }),
              strLongSur + ", ENT, \"A name of exactly thirty chars\",   A name of exactly thirty chars\n");
    EXPECT_EQ(Lines([&](JnFileDesc& f) { pTriple->WriteObjectName(f); }),
              strTrpSur + ", TRP, \"\", " + std::string(32, ' ') + "Customer/is a/A name of exactly thirty chars, " +
                  strSur + ", " + strLongSur + "\n");
    // The short form has no blanks after the commas and no names. A triple adds its two ends here
    // too.
    EXPECT_EQ(Lines([&](JnFileDesc& f) { pEntity->WriteObjectSur(f); }), strSur + ",ENT\n");
    EXPECT_EQ(Lines([&](JnFileDesc& f) { pTriple->WriteObjectSur(f); }),
              strTrpSur + ",TRP," + strSur + "," + strLongSur + "\n");

    // Nothing without an open file or with surrogate 0.
    JnFileDesc closed;
    // Both calls must return quietly on a file that was never opened.
    pEntity->WriteObjectName(closed);
    pEntity->WriteObjectSur(closed);
    pEntity->surSetSurrogate(0);
    EXPECT_EQ(Lines([&](JnFileDesc& f) {
                  pEntity->WriteObjectName(f);
                  pEntity->WriteObjectSur(f);
              }),
              "");
}

// The text has to stay on one line, so a carriage return, a line feed and a backslash are written
// as \r, \n and \\. The fields before it give the surrogate, version, level, type and name.
TEST_F(ExportLineTest, TextsOfLabelsAndMessagesOnOneLine)
{
    JnObj* pLabel = NewObj("Title", pk_TYPE_Label);
    JnObj* pEntity = NewObj("Customer");
    ASSERT_TRUE(pLabel && pEntity);
    const char* pszText = "Line one\r\nC:\\path";
    ASSERT_EQ(pLabel->SaveFromBuf(LP_LABEL, pszText, static_cast<LONG>(std::strlen(pszText))), 1);
    ASSERT_EQ(pEntity->SaveFromBuf(LP_LABEL, pszText, static_cast<LONG>(std::strlen(pszText))), 1);
    std::string strExpected = std::to_string(pLabel->surGetSurrogate()) + ",1," + std::to_string(m_pVersion->iGetId()) +
                              "," + std::to_string(m_apLevel[1]->iGetId()) +
                              ",Desktop,English,LBL,Title,\"Line one\\r\\nC:\\\\path\"\n";
    // The entity holds the same text but is neither a label nor a message, so the expected result
    // is the label's line alone.
    EXPECT_EQ(Lines([&](JnFileDesc& f) {
                  pLabel->WriteLargeProperty(f);
                  pEntity->WriteLargeProperty(f);
              }),
              strExpected);
    // A label without a text of its own writes nothing.
    JnObj* pEmpty = NewObj("Empty", pk_TYPE_Label);
    EXPECT_EQ(Lines([&](JnFileDesc& f) { pEmpty->WriteLargeProperty(f); }), "");
}

namespace {
// Help topics by file and context id; what was asked, in order.
class FakeHelpViewer : public JnHelpViewer {
public:
    // The request is noted before the topics are searched, so requests that fail show up in the
    // list as well. It succeeds when the file and the context id both match one topic.
    int HtmlHelp(const char* pszFile, unsigned uCommand, unsigned long dwData) override
    {
        asked.push_back("html " + std::string(pszFile) + " " + std::to_string(uCommand) + " " + std::to_string(dwData));
        for (const auto& t : topics)
            if (t.first == pszFile && t.second == dwData) return 1;
        return 0;
    }
    // Windows help succeeds whatever is asked for; the topics are not looked at.
    int WinHelp(const char* pszFile, unsigned uCommand, unsigned long dwData) override
    {
        asked.push_back("win " + std::string(pszFile) + " " + std::to_string(uCommand) + " " + std::to_string(dwData));
        return 1;
    }
    // Pairs of a help file and a context id. Tests replace the list to decide which request
    // succeeds.
    std::vector<std::pair<std::string, unsigned long>> topics;
    std::vector<std::string> asked;
};

// Points the program folder at a temporary one and puts the fake viewer in place, so that a test
// decides which help files exist and which topics they hold.
class HelpTest : public ModelTest {
protected:
    void SetUp() override
    {
        // The base class comes first, as the lines below work on what it prepares.
        ModelTest::SetUp();
        RySetProgramDir(dir.path().c_str());
        app.pkHelpViewer = &viewer;
    }
    // Help files are looked for by name, so any content will do.
    std::string Touch(const char* pszName)
    {
        std::string strPath = dir.File(pszName);
        WriteFileBytes(strPath, "help");
        return strPath;
    }
    // The context id is the surrogate read as unsigned. A negative surrogate becomes a large
    // positive number, and the expected texts go through the same conversion.
    static unsigned long Ctx(JnObj* pObj) { return static_cast<unsigned long>(pObj->surGetSurrogate()); }
    TempDir dir;
    FakeHelpViewer viewer;
};
} // namespace

// Topics are tried for the object, then for the other objects in its scope, then for the scope
// itself, and the search stops at the first one shown.
TEST_F(HelpTest, TopicsOfTheObjectItsSiblingsAndItsScopes)
{
    // The model's help file carries the name of the model.
    std::string strChm = Touch("ORDERS.chm");
    JnObj* pEntity = NewObj("Customer");
    JnObj* pTable = NewObj("CUST", pk_TYPE_Table, pEntity);
    JnObj* pSibling = NewObj("CUST2", pk_TYPE_Table, pEntity);
    ASSERT_TRUE(pEntity && pTable && pSibling);

    viewer.topics = {{strChm, Ctx(pSibling)}};
    EXPECT_EQ(pTable->fShowHelp(), 1);
    std::string strPrefix = "html " + strChm + " 15 ";
    EXPECT_EQ(viewer.asked, (std::vector<std::string>{strPrefix + std::to_string(Ctx(pTable)),
                                                      strPrefix + std::to_string(Ctx(pSibling))}));
    // Up to the scope.
    viewer.asked.clear();
    viewer.topics = {{strChm, Ctx(pEntity)}};
    EXPECT_EQ(pTable->fTryShowHelp(RyString(strChm)), 1);
    EXPECT_EQ(viewer.asked.back(), strPrefix + std::to_string(Ctx(pEntity)));
    // The table, its sibling and the entity were asked for, in that order.
    EXPECT_EQ(viewer.asked.size(), 3u);
    // No topic anywhere: the product's help file is tried, then its contents; they fail, and
    // a message says there is no help.
    std::string strProduct = Touch("Tarn.chm");
    viewer.asked.clear();
    viewer.topics.clear();
    EXPECT_EQ(pTable->fShowHelp(), 0);
    // Three requests go to the model's file, three to the product's file with the same context
    // ids, and the last one asks for the product's contents.
    ASSERT_EQ(viewer.asked.size(), 7u);
    EXPECT_EQ(viewer.asked[5], "html " + strProduct + " 15 " + std::to_string(Ctx(pEntity)));
    EXPECT_EQ(viewer.asked.back(), "html " + strProduct + " 0 0");
    EXPECT_TRUE(app.callbacks().HasMessage(kMsgTopicTextNotFound));
    // The product's contents shown: help was found.
    app.callbacks().messages.clear();
    viewer.topics = {{strProduct, 0}};
    // Every topic fails again, yet showing the contents counts as success, so the message is left
    // out.
    EXPECT_EQ(pTable->fShowHelp(), 1);
    EXPECT_FALSE(app.callbacks().HasMessage(kMsgTopicTextNotFound));
}

// The product's help shipped as the folder of pages "Tarn" beside the program is found as the
// help file "Tarn.chm", and its pages are tried.
TEST_F(HelpTest, TheProductsHelpFolderIsItsHelpFile)
{
    JnObj* pEntity = NewObj("Customer");
    ASSERT_TRUE(pEntity);
    RyString strFound;
    // Neither the file nor the folder exists yet, so nothing is found.
    EXPECT_EQ(RyGetHelpFile(strFound), 0);
    std::filesystem::create_directories(dir.File("Tarn"));
    ASSERT_EQ(RyGetHelpFile(strFound), 1);
    // The name that comes back ends in .chm although no such file is on disk; the folder stands
    // for it.
    EXPECT_EQ(strFound.str(), dir.File("Tarn.chm"));
    viewer.topics = {{dir.File("Tarn.chm"), Ctx(pEntity)}};
    // The model has no help file here, so the product's file is the one that answers.
    EXPECT_EQ(pEntity->fShowHelp(), 1);
    EXPECT_EQ(viewer.asked.back(), "html " + dir.File("Tarn.chm") + " 15 " + std::to_string(Ctx(pEntity)));
}

// With a .hlp file for the model the request goes to WinHelp, otherwise to HtmlHelp. When nothing
// can be shown, a message names the file that was looked for.
TEST_F(HelpTest, WindowsHelpAndNoHelpFileAtAll)
{
    JnObj* pEntity = NewObj("Customer");
    ASSERT_TRUE(pEntity);
    // Neither the model's help files nor the product's: a message says so.
    EXPECT_EQ(pEntity->fShowHelp(), 0);
    // One request still reaches the viewer before the message appears.
    EXPECT_EQ(viewer.asked.size(), 1u);
    ASSERT_TRUE(app.callbacks().HasMessage(kMsgTopicTextNotFound));
    EXPECT_EQ(app.callbacks().messages.back().strText, dir.File("Tarn.chm") + " not found.");
    // The text has no message code: it goes to a box of its own, captioned, not to the log.
    EXPECT_EQ(app.callbacks().messages.back().strCaption, "QZ Tarn Help");
    std::string strHlp = Touch("ORDERS.hlp");
    viewer.asked.clear();
    EXPECT_EQ(pEntity->fShowHelp(), 1);
    // The file name is followed by ">objects", which in WinHelp names the window to open the topic
    // in.
    EXPECT_EQ(viewer.asked, std::vector<std::string>{"win " + strHlp + ">objects 1 " + std::to_string(Ctx(pEntity))});
    // Without a viewer nothing is shown.
    app.pkHelpViewer = nullptr;
    // Both functions have to cope with a null viewer and return 0.
    EXPECT_EQ(JnHtmlHelp("x.chm", HH_HELP_CONTEXT, 1), 0);
    EXPECT_EQ(JnWinHelp("x.hlp", HELP_CONTEXT, 1), 0);
}

// The manager comes into being with its first client and is shared by later ones. The second half
// covers original names, which are a text property of the package and fall back to its name.
TEST_F(ObjectTextTest, ComponentManagerAndOriginalNames)
{
    EXPECT_EQ(app.pkCompMgr, nullptr);
    // The count can be read before a manager exists; later checks are relative to this value.
    int iCount = RyComponentManager::GetRefCount();
    {
        RyComponentManagerClient client;
        ASSERT_NE(app.pkCompMgr, nullptr);
        EXPECT_EQ(static_cast<RyComponentManager*>(client), app.pkCompMgr);
        EXPECT_EQ(client->GetManager(), app.pkCompMgr);
        EXPECT_EQ(client->fGetSkipDefaults(), 1);
        EXPECT_EQ(client->get_PackageList().iGetLength(), 0);
        // The manager and the client count.
        EXPECT_EQ(RyComponentManager::GetRefCount(), iCount + 2);
        RyComponentManagerClient second;
        // A second client gets the existing manager and does not make another.
        EXPECT_EQ(static_cast<RyComponentManager*>(second), app.pkCompMgr);
    }
    EXPECT_NE(app.pkCompMgr, nullptr);
    // Both clients have left with the block. What remains is the manager's own count, so it lives
    // on without clients.
    EXPECT_EQ(RyComponentManager::GetRefCount(), iCount + 1);

    JnObj* pPackage = NewObj("Excel", pk_TYPE_Package);
    ASSERT_TRUE(pPackage);
    EXPECT_EQ(RyComponentManager::GetComponentObject(pPackage), nullptr);
    // Null is accepted and gives an empty string, not null.
    EXPECT_STREQ(RyComponentManager::GetOriginalName(nullptr), "");
    EXPECT_STREQ(RyComponentManager::GetOriginalName(pPackage), "Excel");
    const char* pszOriginal = "Microsoft.Office.Interop.Excel";
    // The original name contains dots, which an object name may not have, so it is kept as a text
    // of its own.
    ASSERT_EQ(pPackage->SaveFromBuf(LP_ORIGINALNAME, pszOriginal, static_cast<LONG>(std::strlen(pszOriginal))), 1);
    EXPECT_STREQ(RyComponentManager::GetOriginalName(pPackage), pszOriginal);

    // The wrapper needs the manager that outlived its clients. A package with no help details
    // gives empty strings.
    RyCMObjectBase wrapper(app.pkCompMgr, pPackage);
    EXPECT_STREQ(wrapper.get_HelpFile(), "");
    EXPECT_STREQ(wrapper.get_HelpContext(), "");
    EXPECT_EQ(wrapper.GetBaseObj(), pPackage);
}
