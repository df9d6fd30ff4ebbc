// The XML import on a copy of the sample, the options answered through the scripted modal
// service: files written by hand and by the export are cut into fragments and read back
// object by object; references found in the file or the model; the duplicate modes;
// hostile files refused without harm to the model.
#include "program/xmlimpexp/xmlimpexp.h"
#include "program/tests/sample_fixture.h"
#include "program/gen/base/jngentpc.h"

#include "actiondiagram/adfunc/jnadtextio.h"
#include "platform/rygui/rydraw.h"
#include "repository/property/jnlargeprop.h"
#include "repository/property/jnloadprop.h"
#include "platform/ryutil/rybytes.h"
#include "winbase/utils/stock.h"

#include "program/main/browser/jnwinobjectbrowser.h"
#include "program/main/browser/rydependencybrowser.h"
#include "program/main/jnwinmdi.h"
#include "program/main/users/jnwingrpmdlwin.h"
#include "platform/rygui/rymenu.h"
#include "winbase/main/jnwinmdibase.h"

#include "platform/ryutil/jncontainer.h"
#include "platform/ryutil/rydefault.h"
#include "platform/ryutil/ryresource.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetadata.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"
#include "repository/object/jnobjrecord.h"
#include "repository/object/jntriple.h"
#include "resources/ids/browser.h"
#include "resources/ids/ui/browser.h"
#include "resources/ids/ui/login.h"
#include "resources/ids/ui/mainframe.h"
#include "resources/ids/ui/version.h"
#include "resources/ids/ui/xml.h"
#include "testsupport/scriptedui.h"
#include "testsupport/testfilesystem.h"
#include "winbase/error/errstore.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <functional>
#include <algorithm>
#include <memory>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {
// Finds an object by its own name, without scope: the first stored one whose name matches byte for
// byte, or null. With two objects of one name the walk's order decides. GetNext takes no argument,
// so the position is not held by the caller; a second walk of the same type must not be started
// inside this loop.
JnObj* Named(JnObjType* pType, const char* pszName)
{
    for (JnObj* p = pType->GetFirst(); p; p = pType->GetNext())
        if (p->fIsStored() && std::strcmp(p->pszGetName(), pszName) == 0) return p;
    return nullptr;
}

// Whether the menu or one of its sub-menus offers the command enabled.
bool Offers(Menu& menu, int iId)
{
    // The menu's own items are tried before its sub-menus. An item present but disabled at this
    // level does not end the search, since a sub-menu may still hold the same id enabled.
    if (menu.HasItem(iId) && menu.isEnabled(iId)) return true;
    for (int i = 0; i < menu.GetItemCount(); ++i)
        if (Menu* pSub = menu.GetSubMenu(i); pSub && Offers(*pSub, iId)) return true;
    return false;
}

// Leaves both Model and Objects open, so it is used together with Tail, with the object texts
// placed between them. The Libraries element is empty, so no library of the file has to be found
// in the model.
std::string Head() { return "<Model><Product Product=\"QZ Tarn\"/><Libraries/><Objects>"; }
std::string Tail() { return "</Objects></Model>"; }

// Builds one element from attribute text that goes in as it stands: the caller writes the quotes
// and nothing is escaped, which lets a test pass malformed attributes. Without content the element
// closes itself: Object("Name=\"A\"") gives <Object Name="A"/>, while the content "x" gives
// <Object Name="A">x</Object>.
std::string Object(const std::string& strAttributes, const std::string& strContent = "")
{
    return "<Object " + strAttributes + (strContent.empty() ? "/>" : ">" + strContent + "</Object>");
}

// Each test runs a whole application on the sample model. Import is the short way through the
// dialog; a test that must look at the engine's entries or script further boxes calls Answer and
// builds its own engine.
class XmlImportTest : public SampleTest {
protected:
    // The base set-up comes first because Model and the directory belong to it. A failed ASSERT
    // here keeps the test body from running, so the bodies may use the application and its local
    // model without checking them again.
    void SetUp() override
    {
        SampleTest::SetUp();
        m_pApp = MakeApp({Model()});
        ASSERT_TRUE(m_pApp->InitInstance());
        ASSERT_NE(m_pApp->pkLocalMdl, nullptr);
        m_strIn = m_dir.File("in.xml");
    }
    // The application is destroyed while the fixture object and its directory still exist.
    // Resetting an empty pointer does nothing, so a test that has replaced or reset m_pApp itself
    // can end here too.
    void TearDown() override { m_pApp.reset(); }
    // Read from the application at each call, because File > New replaces the local model during
    // some tests. A pointer kept from before that would name the old model.
    JnLocalMdl* Mdl() { return m_pApp->pkLocalMdl; }
    // Counts over the whole message store, which keeps the messages of earlier imports in the same
    // test. A test with several imports therefore compares with a count taken before, or expects a
    // running total.
    int Messages(const char* pszPart) { return CountStoredMessages(*m_pApp, pszPart); }
    // The import dialog answered with the file, the duplicate mode's control and bypass.
    void Answer(ScriptedUi& ui, const std::string& strFile, int iMode = kCtlXmlDupMerge, int fBypass = 1)
    {
        // The answer is queued now and runs when the engine opens the dialog, after Answer has
        // returned. The lambda therefore captures by value; a reference to the file name or the
        // mode would dangle by then.
        ui.Dialog(kDlgXmlImport, [=](RyDialogDriver& d) {
            d.Type(kCtlXmlFileName, strFile.c_str());
            d.Press(iMode);
            // Looked at after the mode is pressed, so the box is in the state that mode leaves it
            // in. When it is disabled, the requested bypass value is simply not applied.
            if (d.isEnabled(kCtlXmlBypass)) d.Check(kCtlXmlBypass, fBypass);
            d.Press(IDOK);
        });
    }
    // Imports the text through the dialog; the engine's processed object count.
    int Import(const std::string& strText, int iMode = kCtlXmlDupMerge)
    {
        // The same file is overwritten by each call. The dialog is answered with bypass on, so
        // neither the header details nor the count box needs a script; a test that wants those has
        // to queue them itself.
        WriteFileBytes(m_strIn, strText);
        ScriptedUi ui;
        Answer(ui, m_strIn, iMode);
        XMLImpExp engine(nullptr);
        engine.ImportModel();
        // Proves that the import dialog was really shown. Without it an engine that returned early
        // would leave the answer in the queue, and a test expecting no change would pass for the
        // wrong reason.
        EXPECT_EQ(ui.Pending(), 0);
        return engine.iGetObjectsProcessed();
    }
    // The counts of the last "The import has processed" message.
    std::vector<int> ProcessedCounts()
    {
        // The values stay at -1 when no closing message is in the store, which tells an import
        // that never reached its end from one that processed nothing and would give zeros.
        std::vector<int> counts{-1, -1, -1};
        RyErrStore* pStore = m_pApp->pkErrStore;
        // The end of the store is a marker of its own, not null. A null entry is passed over by
        // the next line and the walk goes on, so the two tests cannot be merged into one.
        for (RyErrMessage* p = pStore->GetFirst(); p != RY_ERR_END_OF_FILE; p = pStore->GetNext()) {
            if (!p) continue;
            // Each later match overwrites the counts, so the last import wins. The third number is
            // the large properties: "processed 1 objects, 0 triples and 0" gives {1, 0, 0}.
            if (const char* psz = std::strstr(p->pszGetText(), "The import has processed "))
                std::sscanf(psz, "The import has processed %d objects, %d triples and %d", &counts[0], &counts[1],
                            &counts[2]);
            // The message handed out by the walk belongs to this loop, which frees it after its
            // text has been read. The skipped null and the end marker never get here.
            delete p;
        }
        // Ends the read that GetFirst began, after the loop has met the marker. The loop has no
        // early exit, so this line is always reached.
        pStore->EndIO();
        return counts;
    }

    std::unique_ptr<JnProgramApp> m_pApp;
    // The path of the file the fragments are written to, set in SetUp inside the test's own
    // directory.
    std::string m_strIn;
};
} // namespace

// The file qualifies a scoped name, while the model keeps the last part and a link to the scope:
// "Invoice.Surcharge" with ScopeName "Invoice" must become a Field named "Surcharge" whose scope
// is "Invoice". The refused cases expect a message, and an empty list where no object should come
// out of the file.
TEST_F(XmlImportTest, ObjectsAreFoundOrMadeByTypeNameAndScope)
{
    struct Case {
        const char* pszWhat;
        std::string strObjects;
        // The objects the import must leave, by type and name, with the scope's name.
        std::vector<std::pair<const char*, const char*>> made;
        // Null where no message is asked for; the case then checks the objects alone and does not
        // claim that the store stayed silent.
        const char* pszMessage;
    } cases[] = {
        {"a scope later in the file is imported first",
         Object("Name=\"Invoice.Surcharge\" Type=\"Field\" ID=\"7\" ScopeType=\"Entity\" ScopeName=\"Invoice\" "
                "ScopeID=\"12\"") +
             Object("Name=\"Invoice\" Type=\"Entity\" ID=\"12\""),
         {{"Surcharge", "Invoice"}, {"Invoice", ""}},
         nullptr},
        {"a name in two cases is one pooled name",
         Object("Name=\"Receipt\" Type=\"Entity\" ID=\"1\"") +
             Object("Name=\"RECEIPT.Tally\" Type=\"Field\" ID=\"2\" ScopeType=\"ENTITY\" ScopeName=\"RECEIPT\""),
         {{"Receipt", ""}, {"Tally", "Receipt"}},
         nullptr},
        {"a scope only the model has is taken with a warning",
         Object("Name=\"Customer.Fealty\" Type=\"Field\" ID=\"3\" ScopeType=\"Entity\" ScopeName=\"Customer\""),
         {{"Fealty", "Customer"}},
         "not found in XML but exists in model"},
        {"attributes of 10,000 bytes",
         Object("Note=\"" + std::string(10000, 'a') + "\" Name=\"Longhand\" Type=\"Entity\" ID=\"" +
                std::string(10000, '7') + "\""),
         {{"Longhand", ""}},
         nullptr},
        {"an unknown type fails the object",
         Object("Name=\"Gadget\" Type=\"Gizmo\" ID=\"4\""),
         {},
         "was not recognised as an object type"},
        {"an attribute needs a field scope and a qualifier name",
         Object("Name=\"Odd\" Type=\"Attribute\" ID=\"5\" ScopeType=\"Entity\" ScopeName=\"Customer\""),
         {},
         "should be scoped by a Field object and be named by a Qualifier"},
        {"a qualifier named by another type",
         Object("Name=\"Q1\" Type=\"Qualifier\" ID=\"6\"") +
             Object("Name=\"Q1.Q2\" Type=\"Qualifier\" ID=\"8\" ScopeType=\"Qualifier\" ScopeName=\"Q1\" "
                    "NamedByType=\"Entity\" NamedByName=\"Customer\""),
         {{"Q1", ""}},
         "should be scoped by a Qualifier object and be named by a Qualifier"},
        {"an entity may not be named",
         Object("Name=\"Named Thing\" Type=\"Entity\" ID=\"9\" NamedByType=\"Entity\" NamedByName=\"Customer\""),
         {},
         "cannot be named by object 'Entity: Customer'"},
        {"a scope that is not there anywhere",
         Object("Name=\"Nowhere.X\" Type=\"Field\" ID=\"10\" ScopeType=\"Entity\" ScopeName=\"Nowhere\""),
         {},
         "because its scoping object 'Entity: Nowhere' was not imported"},
        {"two objects scoped by each other",
         Object("Name=\"Ping\" Type=\"Field\" ID=\"20\" ScopeType=\"Field\" ScopeName=\"Pong\"") +
             Object("Name=\"Pong\" Type=\"Field\" ID=\"21\" ScopeType=\"Field\" ScopeName=\"Ping\""),
         {},
         "found but object was not imported"},
    };
    // The cases run one after another in the same model, so what one makes is still there for the
    // next. A new case needs names that no earlier case uses, or it would find the older object
    // and prove nothing.
    for (const Case& c : cases) {
        // The store may already hold this text from an earlier case, so the check below asks for
        // more than this count rather than for a fixed number.
        const int iBefore = c.pszMessage ? Messages(c.pszMessage) : 0;
        Import(Head() + c.strObjects + Tail());
        for (auto [pszName, pszScope] : c.made) {
            JnObj* pFound = nullptr;
            // The table gives no type, so the three types are tried in this order and the first
            // hit is kept. A name in the table must therefore not also belong to a sample object
            // of another of these types.
            for (JnObjType* pType : {pk_TYPE_Field, pk_TYPE_Entity, pk_TYPE_Qualifier})
                if (!pFound) pFound = Named(pType, pszName);
            ASSERT_NE(pFound, nullptr) << c.pszWhat << ": " << pszName;
            // An object without a scope gives null here, which the comparison turns into the empty
            // string that the table writes for unscoped objects.
            JnObj* pScope = pFound->pobjGetScope();
            EXPECT_STREQ(pScope ? pScope->pszGetName() : "", pszScope) << c.pszWhat;
        }
        if (c.pszMessage) {
            EXPECT_GT(Messages(c.pszMessage), iBefore) << c.pszWhat;
        }
        // Checked after each case and not just their own, so that neither object slips in as a
        // side effect of another case.
        EXPECT_EQ(Named(pk_TYPE_Field, "Ping"), nullptr);
        EXPECT_EQ(Named(pk_TYPE_Entity, "Named Thing"), nullptr);
    }
}

// When the model has two candidates for one name, a matching surrogate decides. Without one the
// outcome depends on spelling: among equal names the first is taken when no ID is given and the
// last when the ID matches neither, but a name spelled exactly as in the file wins over one in
// other case.
TEST_F(XmlImportTest, OfTwoModelObjectsOfOneNameTheIdChooses)
{
    // Constants may share a name: the editor makes a number wherever one is written.
    JnObj* pFirst = Mdl()->NewObject("4711", pk_TYPE_Number, nullptr);
    JnObj* pSecond = Mdl()->NewObject("4711", pk_TYPE_Number, nullptr);
    // The two must be distinct objects. If the second NewObject had returned the first, the cases
    // below would compare a pointer with itself and pass without showing anything.
    ASSERT_TRUE(pFirst && pSecond && pFirst != pSecond);
    const std::string strFirst = std::to_string(pFirst->surGetSurrogate());
    const std::string strSecond = std::to_string(pSecond->surGetSurrogate());
    struct Case {
        const char* pszWhat;
        std::string strId;
        JnObj* pChosen;
    } cases[] = {
        {"the second's ID", " ID=\"" + strSecond + "\"", pSecond},
        {"the first's ID", " ID=\"" + strFirst + "\"", pFirst},
        {"no ID", "", pFirst},
        {"an empty ID", " ID=\"\"", pFirst},
        {"an ID neither has: the last", " ID=\"999999\"", pSecond},
    };
    // Spelled otherwise than the file writes the name, the ID's object is still taken.
    JnObj* pSpelled = Mdl()->NewObject("Tally", pk_TYPE_System, nullptr);
    // Differs from the other System object in letter case alone. The file writes "Tally", so this
    // one can be reached through its ID but not through an exact match of the name.
    JnObj* pOther = Mdl()->NewObject("TALLY", pk_TYPE_System, nullptr);
    ASSERT_TRUE(pSpelled && pOther && pSpelled != pOther);
    const std::string strOther = std::to_string(pOther->surGetSurrogate());
    // Taken after the four objects are made, so the final comparison covers just the eight imports
    // that follow.
    const int iChanges = Mdl()->ChangeCount();
    for (const Case& c : cases) {
        WriteFileBytes(m_strIn, Head() + Object("Name=\"4711\" Type=\"Number\"" + c.strId) + Tail());
        ScriptedUi ui;
        // Retain leaves a found object as it is. The test can then ask which object was chosen
        // without the import altering either of them.
        Answer(ui, m_strIn, kCtlXmlDupRetain);
        XMLImpExp engine(nullptr);
        engine.ImportModel();
        EXPECT_EQ(ui.Pending(), 0);
        // The file holds one object, so the head of the entry list is that object's entry. The
        // entries belong to the engine and must be read before it goes out of scope.
        const XMLObjectEntry* pEntry = engine.rkGetObjects().pkHead();
        ASSERT_NE(pEntry, nullptr) << c.pszWhat;
        EXPECT_EQ(pEntry->iState, XML_ENTRY_DONE) << c.pszWhat;
        EXPECT_EQ(pEntry->pObj, c.pChosen) << c.pszWhat;
    }
    // The same three kinds of ID with two spellings. The unknown ID 999999 gives the exactly
    // spelled object here, whereas for the two equal "4711" it gives the last.
    struct Spelling {
        std::string strId;
        JnObj* pChosen;
    } spellings[] = {{" ID=\"" + strOther + "\"", pOther}, {"", pSpelled}, {" ID=\"999999\"", pSpelled}};
    for (const Spelling& c : spellings) {
        WriteFileBytes(m_strIn, Head() + Object("Name=\"Tally\" Type=\"System\"" + c.strId) + Tail());
        ScriptedUi ui;
        Answer(ui, m_strIn, kCtlXmlDupRetain);
        XMLImpExp engine(nullptr);
        engine.ImportModel();
        const XMLObjectEntry* pEntry = engine.rkGetObjects().pkHead();
        ASSERT_NE(pEntry, nullptr) << c.strId;
        EXPECT_EQ(pEntry->pObj, c.pChosen) << c.strId;
    }
    EXPECT_EQ(Mdl()->ChangeCount(), iChanges) << "nothing is made";
}

// A file refused as a whole must leave no object, no change and no closing line. The import of the
// same object in a proper model file at the end shows that the object itself was not the cause.
TEST_F(XmlImportTest, WhatIsNotAModelFileImportsNothing)
{
    const std::string strObject = Object("Name=\"Stranger\" Type=\"Entity\" ID=\"1\"");
    struct Case {
        const char* pszWhat;
        std::string strText;
    } cases[] = {
        {"a document type first", "<!DOCTYPE Model []>" + Head() + strObject + Tail()},
        {"another root", "<Models>" + strObject + "</Models>"},
        {"an empty file", ""},
    };
    // The baseline for the three refused files together; the good import comes after the
    // comparison because it does change the model.
    const int iChanges = Mdl()->ChangeCount();
    int iCase = 0;
    for (const Case& c : cases) {
        Import(c.strText);
        // The store keeps earlier messages, so the expected total grows by one with each file: 1,
        // 2, 3. This catches a file reported twice as well as one not reported.
        EXPECT_EQ(Messages("is not an XML model file and was not imported"), ++iCase) << c.pszWhat;
        // This holds only as long as no import in this test has succeeded, since an old closing
        // line would still be found in the store. The good file therefore has to come last.
        EXPECT_EQ(ProcessedCounts(), (std::vector<int>{-1, -1, -1})) << c.pszWhat << ": no closing line";
        EXPECT_EQ(Named(pk_TYPE_Entity, "Stranger"), nullptr) << c.pszWhat;
    }
    EXPECT_EQ(Mdl()->ChangeCount(), iChanges);
    // The judge says yes to the same object in a model file.
    Import(Head() + strObject + Tail());
    EXPECT_NE(Named(pk_TYPE_Entity, "Stranger"), nullptr);
    // One object, no triples and no large properties: the object is written without content.
    EXPECT_EQ(ProcessedCounts(), (std::vector<int>{1, 0, 0}));
}

// The dialog is answered with a path that was never written. The failure must come as one message
// in the store, with the model's change count untouched.
TEST_F(XmlImportTest, AFileThatCannotBeOpenedIsReportedAndChangesNothing)
{
    const int iChanges = Mdl()->ChangeCount();
    ScriptedUi ui;
    Answer(ui, m_dir.File("missing.xml"));
    XMLImpExp engine(nullptr);
    engine.ImportModel();
    EXPECT_EQ(Messages("could not be opened"), 1);
    EXPECT_EQ(Mdl()->ChangeCount(), iChanges);
}

// The note's length moves the edge of the first chunk byte by byte through the markup behind it. A
// cutter that mishandles a single position shows up as a count other than 2 at that length.
TEST_F(XmlImportTest, ElementsThatCrossAChunkEdgeAreCutWhole)
{
    // An object of a name of each length around the chunk's end puts each byte of the
    // following markup on the edge in turn.
    const std::string strBefore = Head() + "<Object Name=\"";
    // "Name" and "Note" are equally long, so strBefore measures the text in front of the note. The
    // note then ends at offsets from kChunk - 80 to kChunk + 7, 88 lengths in all. The rest of the
    // first object after it is 44 bytes long, so each of them falls on the edge once, as do the
    // first bytes of the second object.
    for (int iLength = XMLImpExp::kChunk - 80 - static_cast<int>(strBefore.size());
         iLength < XMLImpExp::kChunk + 8 - static_cast<int>(strBefore.size()); ++iLength) {
        const std::string strNote(static_cast<size_t>(iLength), 'n');
        const std::string strText = Head() + "<Object Note=\"" + strNote +
                                    "\" Name=\"Edge\" Type=\"Entity\" ID=\"1\"></Object>" +
                                    Object("Name=\"Edge.Margin\" Type=\"Field\" ID=\"2\" ScopeType=\"Entity\" "
                                           "ScopeName=\"Edge\"") +
                                    Tail();
        // Merge is in force, so the first round makes the two objects and the later rounds find
        // them again. Both count as processed each time; the length in the failure text gives the
        // position of the edge.
        EXPECT_EQ(Import(strText), 2) << iLength;
    }
    EXPECT_NE(Named(pk_TYPE_Field, "Margin"), nullptr);
    EXPECT_EQ(Messages("Unable to load XML document"), 0);
}

// ReadChunk must give back the start of a marker it cannot finish, so that the next chunk begins
// with it. A marker split over two chunks would not be recognised in either.
TEST_F(XmlImportTest, ChunksNeverEndInsideATagMarker)
{
    struct Case {
        const char* pszWhat;
        std::string strEnd;
        // How many bytes of strEnd stay in the first chunk. For "ab<<" both brackets move on and 2
        // stay; for "ab</x>" the tag is complete and its 6 bytes stay.
        size_t nKept;
    } cases[] = {
        {"a start", "ab<", 2},
        {"two starts", "ab<<", 2},
        {"an end tag's start", "ab</Obj", 2},
        {"an empty element's slash", "ab/", 2},
        {"a closed end tag", "ab</x>", 6},
    };
    for (const Case& c : cases) {
        // Padded to exactly kChunk bytes, so strEnd finishes right at the edge whatever its
        // length. With "ab<" there are kChunk - 3 letters in front of it.
        const std::string strFirst = std::string(XMLImpExp::kChunk - c.strEnd.size(), 'x') + c.strEnd;
        WriteFileBytes(m_strIn, strFirst + "tail>");
        XMLImpExp engine(nullptr);
        // Gives the engine its file directly, so ReadChunk can be called without an import and no
        // dialog has to be scripted.
        engine.UseFile(m_strIn.c_str());
        const std::string strChunk = engine.ReadChunk(0);
        // With "ab</Obj" this is kChunk - 7 + 2: the chunk stops after "ab", and five bytes are
        // held back.
        EXPECT_EQ(strChunk.size(), XMLImpExp::kChunk - c.strEnd.size() + c.nKept) << c.pszWhat;
        const std::string strNext = engine.ReadChunk(0);
        // What was held back must come first in the next chunk, neither lost nor doubled, so the
        // two chunks joined equal the file.
        EXPECT_EQ(strChunk + strNext, strFirst + "tail>") << c.pszWhat;
        EXPECT_EQ(engine.ReadChunk(0), "") << c.pszWhat;
        engine.ReadChunk(-1);
    }
}

// Each file puts a good object in front of a damaging piece of markup. The good one is already in
// the model, so any rise in the change count comes from the damage getting through.
TEST_F(XmlImportTest, HostileFilesFailTheirObjectOnly)
{
    // Entities that multiply when expanded: lol1 is ten times lol, and each of lol2 to lol9 is ten
    // times the one before. The short reference to lol9 stands for 10^9 copies of three bytes. The
    // declaration is left open here, and the case that uses it adds the closing "]>".
    std::string strLaughs = "<!DOCTYPE lolz [<!ENTITY lol \"lol\">";
    strLaughs += "<!ENTITY lol1 \"&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;\">";
    for (int i = 2; i < 10; ++i) {
        std::string strTen;
        for (int j = 0; j < 10; ++j) strTen += "&lol" + std::to_string(i - 1) + ";";
        strLaughs += "<!ENTITY lol" + std::to_string(i) + " \"" + strTen + "\">";
    }
    // A file that really exists, so that a parser which followed the system identifier would find
    // something to read and not merely fail on the path.
    const std::string strSecret = m_dir.File("secret.txt");
    WriteFileBytes(strSecret, "secret");
    std::string strDeep;
    // Each round opens two elements and closes none, so 20,000 levels are still open when the
    // object's end tag arrives. Recursion once per level would be a strain on the stack.
    for (int i = 0; i < 10000; ++i) strDeep += "<Triples><Triple Name=\"x\">";
    const std::string strGood = Object("Name=\"Survivor\" Type=\"Entity\" ID=\"1\"");
    struct Case {
        const char* pszWhat;
        std::string strObject;
    } cases[] = {
        {"a billion laughs inside an object",
         "<Object Name=\"Laugh\" Type=\"Entity\" Note=\"&lol9;\">" + strLaughs + "]></Object>"},
        {"an entity reference", Object("Name=\"&xxe;\" Type=\"Entity\" ID=\"2\"")},
        {"a system identifier",
         "<Object Name=\"Sys\" Type=\"Entity\"><!DOCTYPE x SYSTEM \"" + strSecret + "\"></Object>"},
        {"10,000 nested triples", "<Object Name=\"Deep\" Type=\"Entity\">" + strDeep + "</Object>"},
        {"a 20 MB attribute",
         "<Object Name=\"Huge\" Type=\"Entity\" Note=\"" + std::string(20 << 20, 'h') + "\"></Object>"},
        {"a comment inside Objects", "<!-- <Object Name=\"Hidden\" Type=\"Entity\"/> -->"},
        {"an external entity at a URL",
         "<Object Name=\"Url\" Type=\"Entity\"><!DOCTYPE x SYSTEM \"http://127.0.0.1:9/x.dtd\"></Object>"},
        {"invalid UTF-8", Object("Name=\"Utf\" Type=\"Entity\" ID=\"3\" Note=\"\xff\xfe\xc3\"")},
        {"a control byte", Object("Name=\"Ctl\" Type=\"Entity\" ID=\"4\" Note=\"a\x01b\"")},
    };
    // Makes the good object before the baseline is taken. Otherwise the first case would add it
    // and the unchanged count could not be asked for.
    Import(Head() + strGood + Tail());
    const int iChanges = Mdl()->ChangeCount();
    for (const Case& c : cases) {
        Import(Head() + strGood + c.strObject + Tail());
        EXPECT_EQ(Mdl()->ChangeCount(), iChanges) << c.pszWhat;
        ASSERT_NE(Named(pk_TYPE_Entity, "Survivor"), nullptr) << c.pszWhat;
        // All the names are looked for after each case, so an object that slipped in is reported
        // even if it carries another case's name. "&xxe;" is there in case the reference is taken
        // as plain text.
        for (const char* pszName : {"Laugh", "Sys", "Deep", "Huge", "Hidden", "&xxe;", "Url", "Utf", "Ctl"})
            EXPECT_EQ(Named(pk_TYPE_Entity, pszName), nullptr) << c.pszWhat << ": " << pszName;
    }
    // Each object that failed is named by its place in the file and the parser's reason; a
    // document type declaration anywhere refuses the whole file.
    EXPECT_GE(Messages(": Object 2: "), 2);
    // Three of the cases contain a DOCTYPE: the nested entities, the system identifier and the
    // URL. The other cases must not add to this message.
    EXPECT_EQ(Messages("holds a document type declaration"), 3);
    // A file cut in the middle of its second object is refused whole: not even the first is
    // imported.
    const std::string strCut = Head() + Object("Name=\"Before Cut\" Type=\"Entity\" ID=\"1\"") + "<Object Name=\"Cu";
    // The text ends inside the name of the second object, with no closing quote or tag. The first
    // object is complete, which is what makes its absence below a proof that nothing is imported
    // before the whole file has been cut.
    Import(strCut);
    EXPECT_EQ(Named(pk_TYPE_Entity, "Before Cut"), nullptr);
    // The text runs out at its end, so the reported position equals the file's length.
    EXPECT_EQ(Messages(("is cut or malformed at byte " + std::to_string(strCut.size())).c_str()), 1);
}

// With bypass on, the import runs straight through. Without it the details come first and the
// count box second, and Cancel in either must leave the model unchanged.
TEST_F(XmlImportTest, TheHeaderIsShownUnlessBypassedAndTheCountsAreConfirmed)
{
    // Names a library that the sample does not have, so that the details dialog has to list it as
    // not found while the import may still go on.
    const std::string strText = "<Model><Product Product=\"QZ Tarn\"/><Comments Text=\"From the other office\"/>"
                                "<Libraries><Library Name=\"NOSUCHLIB\" GroupModelID=\"9\"/></Libraries><Objects>" +
                                Object("Name=\"Shown\" Type=\"Entity\" ID=\"1\"") + Tail();
    WriteFileBytes(m_strIn, strText);
    {
        // Bypass: neither the details nor the count box.
        ScriptedUi ui;
        // Nothing beyond the import dialog is scripted here, so the import must get by without the
        // other two boxes.
        Answer(ui, m_strIn, kCtlXmlDupRetain, 1);
        XMLImpExp engine(nullptr);
        engine.ImportModel();
        EXPECT_EQ(ui.Pending(), 0);
        EXPECT_NE(Named(pk_TYPE_Entity, "Shown"), nullptr);
    }
    struct Case {
        int iDetailsAnswer;
        // Zero means that the count box is not expected, because the details were cancelled before
        // it. It stands for no answer, not for an answer of zero.
        int iCountAnswer;
        int fImported;
    } cases[] = {{IDCANCEL, 0, 0}, {IDOK, IDCANCEL, 0}, {IDOK, IDOK, 1}};
    for (const Case& c : cases) {
        const int iChanges = Mdl()->ChangeCount();
        // Replaces the five letters of "Shown" by "Second". "Shown" is in the model since the
        // bypass run, so a new name is needed to see whether this run imports anything.
        WriteFileBytes(m_strIn,
                       strText.substr(0, strText.find("Shown")) + "Second" + strText.substr(strText.find("Shown") + 5));
        ScriptedUi ui;
        Answer(ui, m_strIn, kCtlXmlDupRetain, 0);
        // Capturing by reference is enough here, because the case and the counters outlive the
        // dialog, which opens inside ImportModel in this same round.
        ui.Dialog(kDlgXmlImportDetails, [&](RyDialogDriver& d) {
            EXPECT_EQ(d.Text(kCtlXmlComments), RyString("From the other office"));
            ASSERT_EQ(d.Count(kCtlXmlLibraries), 1);
            EXPECT_EQ(d.ItemText(kCtlXmlLibraries, 0), RyString("NOSUCHLIB - Library not found"));
            d.Press(c.iDetailsAnswer);
        });
        // Queued only when the details are accepted. Queued for a cancelled run as well, it would
        // stay in the script and the Pending check would fail.
        if (c.iCountAnswer)
            ui.Message("Approximately 1 objects, 0 triples and 0 large properties will be imported", c.iCountAnswer);
        XMLImpExp engine(nullptr);
        engine.ImportModel();
        EXPECT_EQ(ui.Pending(), 0);
        EXPECT_EQ(Named(pk_TYPE_Entity, "Second") != nullptr, c.fImported != 0);
        if (c.iCountAnswer) {
            // The log writes a box's text in quotes, then its caption in brackets. Searching
            // across the closing quote ties the caption to this box and not to some other one.
            EXPECT_TRUE(std::any_of(ui.log.begin(), ui.log.end(), [](const std::string& s) {
                return s.find("will be imported\" (XML Import)") != std::string::npos;
            })) << "the count box's caption";
        }
        if (!c.fImported) {
            EXPECT_EQ(Mdl()->ChangeCount(), iChanges);
        }
    }
}

// Each of the two objects starts with one triple, and the number left tells what happened to it: 1
// when it was kept, 0 when it was cleared. The runs build on one another, so their order matters.
TEST_F(XmlImportTest, ExistingObjectsAreClearedOrKeptAsChosen)
{
    JnObj* pAlpha = Mdl()->NewObject("Alpha", pk_TYPE_Entity, nullptr);
    JnObj* pBeta = Mdl()->NewObject("Beta", pk_TYPE_Entity, nullptr);
    ASSERT_TRUE(pAlpha && pBeta);
    for (JnObj* p : {pAlpha, pBeta})
        ASSERT_NE(Mdl()->CreateTriple(p, pk_VERB_EntRefersEnt, Named(pk_TYPE_Entity, "Customer"), 1), nullptr);
    // Counts visible triples only. One that is still linked to the object but no longer visible
    // counts as gone, so the test does not depend on how clearing removes it.
    auto triples = [](JnObj* p) {
        int n = 0;
        for (JnTriple* t = p->pkGetTriples(); t; t = t->pkNext()) n += t->fIsVisible(0, nullptr) ? 1 : 0;
        return n;
    };
    const std::string strText = Head() + Object("Name=\"Alpha\" Type=\"Entity\" ID=\"1\"") +
                                Object("Name=\"Beta\" Type=\"Entity\" ID=\"2\"") + Tail();
    // Retain: nothing changes.
    int iChanges = Mdl()->ChangeCount();
    // Run first, while both objects still have their triple, so that Retain has something it could
    // have lost.
    Import(strText, kCtlXmlDupRetain);
    EXPECT_EQ(Mdl()->ChangeCount(), iChanges);
    EXPECT_EQ(triples(pAlpha), 1);
    // Prompt answered Retain for Alpha (no Apply to all), then Clear with Apply to all for
    // Beta.
    {
        // Written without IDs, so the two objects must be recognised as duplicates by type and
        // name.
        WriteFileBytes(m_strIn, Head() + Object("Name=\"Alpha\" Type=\"Entity\"") +
                                    Object("Name=\"Beta\" Type=\"Entity\"") + Tail());
        // The script follows the order of the boxes: the import dialog, the count box, then one
        // duplicate dialog for each object as the file lists them. Bypass is off, but the file has
        // no libraries or comments and no details dialog is expected.
        ScriptedUi ui;
        Answer(ui, m_strIn, kCtlXmlDupPrompt, 0);
        ui.Message("will be imported", IDOK);
        // Cancel in this dialog keeps the object and lets the import go on to Beta; it does not
        // stop the whole import.
        ui.Dialog(kDlgXmlDuplicateObject, [](RyDialogDriver& d) {
            EXPECT_EQ(d.Text(kCtlXmlFileName), RyString("Entity: Alpha"));
            d.Press(IDCANCEL);
        });
        ui.Dialog(kDlgXmlDuplicateObject, [](RyDialogDriver& d) {
            d.Press(kCtlXmlDupClear);
            d.Check(kCtlXmlApplyToAll, 1);
            d.Press(IDOK);
        });
        XMLImpExp engine(nullptr);
        engine.ImportModel();
        EXPECT_EQ(ui.Pending(), 0);
        // Clear with Apply to all has replaced Prompt in the engine itself, so the mode read after
        // the run is 0.
        EXPECT_EQ(engine.iGetDuplicateMode(), 0);
    }
    EXPECT_EQ(triples(pAlpha), 1);
    EXPECT_EQ(triples(pBeta), 0);
    // Prompt with Clear and Apply to all at the first: the second is not asked about.
    ASSERT_NE(Mdl()->CreateTriple(pBeta, pk_VERB_EntRefersEnt, Named(pk_TYPE_Entity, "Customer"), 1), nullptr);
    {
        WriteFileBytes(m_strIn, strText);
        ScriptedUi ui;
        Answer(ui, m_strIn, kCtlXmlDupPrompt, 0);
        ui.Message("will be imported", IDOK);
        // A single duplicate dialog is scripted for two duplicates. Both counts falling to 0 shows
        // that the answer for Alpha was also used for Beta.
        ui.Dialog(kDlgXmlDuplicateObject, [](RyDialogDriver& d) {
            d.Press(kCtlXmlDupClear);
            d.Check(kCtlXmlApplyToAll, 1);
            d.Press(IDOK);
        });
        XMLImpExp engine(nullptr);
        engine.ImportModel();
        EXPECT_EQ(ui.Pending(), 0);
    }
    EXPECT_EQ(triples(pAlpha), 0);
    EXPECT_EQ(triples(pBeta), 0);
}

// A full round trip into the model the file came from. With Retain, each object and triple has to
// be matched with the one it was written from; a change in the count means that something was not
// recognised and was made a second time.
TEST_F(XmlImportTest, TheSampleExportedWholeImportsBackWithRetainChangingNothing)
{
    const std::string strOut = m_dir.File("whole.xml");
    // The paths each opens through its file system: no file per object.
    auto opened = [](const TestFileSystem& fs) {
        std::vector<std::string> paths;
        for (const TestFileSystem::Step& step : fs.Steps())
            if (step.eOp == TestFileSystem::OP_OPEN) paths.push_back(step.strPath);
        return paths;
    };
    {
        // Handed to the engine by address and declared before it, so it is destroyed after it. It
        // records the steps, from which the test sees which files were opened.
        TestFileSystem fs;
        ScriptedUi ui;
        ui.Dialog(kDlgXmlExport, [&](RyDialogDriver& d) {
            d.Type(kCtlXmlFileName, strOut.c_str());
            d.Press(IDOK);
        });
        XMLImpExp engine(nullptr, &fs);
        engine.ExportModel();
        // The export's one temporary beside the file, made and then written.
        const std::vector<std::string> paths = opened(fs);
        // The same temporary path is opened twice, and the final name is never opened directly.
        // The number does not grow with the objects in the model.
        EXPECT_EQ(paths.size(), 2u);
        // rfind with position 0 can match only at the start, so this asks whether the path begins
        // with the directory and ".whole.xml."; what follows that prefix is left free.
        for (const std::string& strPath : paths) EXPECT_EQ(strPath.rfind(m_dir.File(".whole.xml."), 0), 0u) << strPath;
    }
    const int iChanges = Mdl()->ChangeCount();
    ScriptedUi ui;
    Answer(ui, strOut, kCtlXmlDupRetain);
    int iCollected = 0;
    {
        TestFileSystem fs;
        XMLImpExp engine(nullptr, &fs);
        engine.ImportModel();
        // Whatever is opened during the import must be the exported file, so no temporary is made
        // on the way in.
        for (const std::string& strPath : opened(fs)) EXPECT_EQ(strPath, strOut);
        iCollected = engine.iGetObjectsCollected();
        int iFailed = 0;
        for (const XMLObjectEntry* p = engine.rkGetObjects().pkHead(); p; p = p->m_pNext)
            if (p->iState != XML_ENTRY_DONE) {
                ++iFailed;
                // Type and name may be null in an entry that failed early, and a null pointer must
                // not be streamed, hence the question marks.
                ADD_FAILURE() << (p->pszType ? p->pszType : "?") << ": " << (p->pszName ? p->pszName : "?");
            }
        EXPECT_EQ(iFailed, 0);
        // Shared by both checks below. One wrong match may upset thousands of triples, so no more
        // than 15 of them are printed.
        int iShown = 0;
        // Held in a std::function because the lambda calls itself for the nested triples, and a
        // plain auto lambda cannot name itself. It captures by reference, so it sees the variable
        // after it has been assigned.
        std::function<void(const XMLTripleEntry*)> show = [&](const XMLTripleEntry* t) {
            for (; t; t = t->m_pNext) {
                // A triple made during a Retain import means that the existing one was not found.
                // It can end in the state done all the same, so the state alone would not show
                // this.
                if (t->pTriple && t->pTriple->fIsNewObject() && iShown++ < 15)
                    ADD_FAILURE() << "new: " << t->GetName() << " state " << t->iState;
                if (t->iState != XML_ENTRY_DONE && iShown++ < 15)
                    ADD_FAILURE() << "not done: " << t->GetName() << " state " << t->iState;
                show(t->nested.pkHead());
            }
        };
        for (const XMLObjectEntry* p = engine.rkGetObjects().pkHead(); p; p = p->m_pNext) show(p->triples.pkHead());
    }
    // Guards the checks above against an empty run: with nothing collected, no entry could fail
    // and the change count would stay the same.
    EXPECT_GT(iCollected, 100);
    EXPECT_EQ(Mdl()->ChangeCount(), iChanges);
    // Retain refuses each large property the object has of its own (59835); nothing else fails.
    EXPECT_GT(Messages("large property for object"), 0);
    // The refused large properties are counted in "Unable to import" as well. Taking them away
    // must leave nothing, so any other failed import makes the difference positive.
    EXPECT_EQ(Messages("Unable to import") - Messages("large property for object"), 0);
    EXPECT_EQ(Messages("found but object was not imported"), 0);
}

// The same situation as a scope that only the model has, which normally leaves a warning. With its
// id in the filter the message stays out of the store, but the field must still be made.
TEST_F(XmlImportTest, AFilteredReferenceWarningIsNotLogged)
{
    SetDefault("Message Log", "Filter MessageIds", "59808,59844");
    // Called after the default is set, so that the list of ids is already there when the store is
    // told to filter.
    m_pApp->pkErrStore->SetFilterMsgIds(1);
    Import(Head() + Object("Name=\"Customer.Karma\" Type=\"Field\" ScopeType=\"Entity\" ScopeName=\"Customer\"") +
           Tail());
    EXPECT_NE(Named(pk_TYPE_Field, "Karma"), nullptr);
    EXPECT_EQ(Messages("not found in XML but exists in model"), 0);
}

TEST_F(XmlImportTest, EachKnownVerbIsFoundByItsName)
{
    struct Known {
        const char* pszName;
        JnVerb* pVerb;
    };
// The shared list is read with these three macros. A type expands to nothing and a verb to a pair
// of its text and its pointer. The stringised name starts with the 8 characters "pk_VERB_", so
// adding 8 leaves "EntOwnedEnt" for pk_VERB_EntOwnedEnt.
#define RY_KNOWN_TYPE(name, id)
#define RY_KNOWN_VERB(name, id) {#name + 8, name},
#define RY_KNOWN_CONTVERB(name, id) {#name + 8, name},
    // The list is included inside the initialiser, so a verb added to it is tested without a
    // change here. The macros are undefined straight after, leaving the names free for another use
    // of the list.
    const Known known[] = {
#include "repository/metadata/jnknownlist.inc"
    };
#undef RY_KNOWN_TYPE
#undef RY_KNOWN_VERB
#undef RY_KNOWN_CONTVERB
    for (const Known& k : known) {
        // Checked before the lookup: if the verb were null, a lookup that finds nothing would
        // equal it and pass.
        ASSERT_NE(k.pVerb, nullptr) << k.pszName;
        EXPECT_EQ(pkJnVerbByName(k.pszName), k.pVerb) << k.pszName;
    }
    // Letter case does not matter, but the whole name has to match: one letter more finds nothing,
    // and neither does the empty string.
    EXPECT_EQ(pkJnVerbByName("entownedent"), pk_VERB_EntOwnedEnt);
    EXPECT_EQ(pkJnVerbByName("EntOwnedEntX"), nullptr);
    EXPECT_EQ(pkJnVerbByName(""), nullptr);
}

namespace {
// The name of the triple as the file writes it.
std::string TripleName(JnTriple* pTriple)
{
    // The text is taken from the returned pointer and not from the buffer, and null becomes an
    // empty string. The copy is made before the local buffer goes.
    char szName[1024];
    const char* psz = pTriple->pszName(szName, JN_NAME_LIB_MODEL, nullptr, sizeof szName);
    return psz ? psz : "";
}

// The visible targets of the object's triples of the verb, in order.
std::vector<std::string> Targets(JnObj* pObj, JnVerb* pVerb)
{
    // A null object gives an empty list, so the caller's comparison fails with a readable text.
    // The order of the object's own list is kept, because the tests compare order as well as
    // content.
    std::vector<std::string> names;
    for (JnTriple* p = pObj ? pObj->pkGetTriples() : nullptr; p; p = p->pkNext())
        if (p->pkGetVerb() == pVerb && p->fIsVisible(0, nullptr)) names.push_back(p->pobjGetTarget()->pszGetName());
    return names;
}
} // namespace

// The verb is looked up by its name when its id is unknown, a failed triple does not disturb the
// order of its neighbours, and a triple whose name does not begin with its source is dropped with
// what is nested in it.
TEST_F(XmlImportTest, TriplesAreMadeAgainInTheFilesOrder)
{
    // The verb's alias as the sample's names show it.
    JnObj* pOrder = Named(pk_TYPE_Entity, "Order");
    ASSERT_NE(pOrder, nullptr);
    JnTriple* pRefers = nullptr;
    for (JnTriple* p = pOrder->pkGetTriples(); p; p = p->pkNext())
        if (p->pkGetVerb() == pk_VERB_EntRefersEnt && !pRefers) pRefers = p;
    ASSERT_NE(pRefers, nullptr);
    const std::string strRefers = TripleName(pRefers);
    // Cuts the verb's alias with both slashes out of the name. "Order" is 5 characters: for
    // "Order/refers to/Customer" the last slash is at 15, so 15 - 5 + 1 = 11 characters from
    // position 5 give "/refers to/".
    const std::string strVerb = strRefers.substr(5, strRefers.rfind('/') - 5 + 1);
    // If the name began with anything other than "Order" and a slash, the cut would be wrong and
    // each triple name built from it below as well.
    ASSERT_EQ(strVerb.front(), '/') << strRefers;
    const std::string strVerbId = std::to_string(pk_VERB_EntRefersEnt->iGetId());
    // The source goes into the name alone and the target into its own attributes too. This allows
    // a name whose source differs from the object around it, as the last case needs.
    auto triple = [&](const std::string& strSource, const std::string& strTarget, const std::string& strVerbAttributes,
                      const std::string& strNested = "") {
        const std::string strAttributes = "Name=\"" + strSource + strVerb + strTarget + "\" " + strVerbAttributes +
                                          " TargetName=\"" + strTarget + "\" TargetType=\"Entity\"";
        return strNested.empty() ? "<Triple " + strAttributes + "/>"
                                 : "<Triple " + strAttributes + "><Triples>" + strNested + "</Triples></Triple>";
    };
    const std::string strKnown = "VerbID=\"" + strVerbId + "\" Verb=\"EntRefersEnt\"";
    struct Case {
        const char* pszWhat;
        std::string strTriples;
        std::vector<std::string> targets;
        const char* pszMessage;
    } cases[] = {
        {"an unknown verb id with a known verb name",
         triple("Walnut", "Customer", "VerbID=\"987654\" Verb=\"EntRefersEnt\""),
         {"Customer"},
         nullptr},
        {"an unknown verb name",
         triple("Walnut", "Customer", "VerbID=\"987654\" Verb=\"EntAdoresEnt\""),
         {},
         "Unable to find the verb 'EntAdoresEnt'"},
        {"no verb name", triple("Walnut", "Customer", "VerbID=\"987654\""), {}, "Unable to find the verb '987654'"},
        {"the order kept past a failure",
         triple("Walnut", "Product", strKnown) + triple("Walnut", "Nobody", strKnown) +
             triple("Walnut", "Customer", strKnown),
         {"Product", "Customer"},
         "Triple 'Walnut"},
        {"a name that does not start with its source: its nested triples are not read",
         triple("Chestnut", "Customer", strKnown,
                triple("Chestnut" + strVerb + "Customer", "Product", "Verb=\"Nothing\"")),
         {},
         "does not start with its source 'Walnut'"},
    };
    for (const Case& c : cases) {
        const int iBefore = c.pszMessage ? Messages(c.pszMessage) : 0;
        const std::string strText =
            Head() + Object("Name=\"Walnut\" Type=\"Entity\" ID=\"1\"", "<Triples>" + c.strTriples + "</Triples>") +
            Tail();
        // Clear empties Walnut before its triples are read, so the targets found afterwards come
        // from this case and not from the one before.
        Import(strText, kCtlXmlDupClear);
        JnObj* pWalnut = Named(pk_TYPE_Entity, "Walnut");
        ASSERT_NE(pWalnut, nullptr) << c.pszWhat;
        EXPECT_EQ(Targets(pWalnut, pk_VERB_EntRefersEnt), c.targets) << c.pszWhat;
        if (c.pszMessage) {
            EXPECT_GT(Messages(c.pszMessage), iBefore) << c.pszWhat;
        }
    }
    // The nested triple of the last case was never read: its verb is not reported.
    EXPECT_EQ(Messages("Unable to find the verb 'Nothing'"), 0);
}

// Works on an exported object, so the file's triples are exactly those the model has. Retain must
// leave the change count alone, while Overwrite may change it but must give the same targets in
// the same order.
TEST_F(XmlImportTest, AnExistingTripleIsRetainedOverwrittenOrMerged)
{
    JnObj* pOrder = Named(pk_TYPE_Entity, "Order");
    ASSERT_NE(pOrder, nullptr);
    const std::vector<std::string> before = Targets(pOrder, pk_VERB_EntRefersEnt);
    ASSERT_FALSE(before.empty());
    // The sample's own Order, exported alone without what it reaches.
    const std::string strOut = m_dir.File("order.xml");
    {
        ScriptedUi ui;
        ui.Dialog(kDlgXmlExport, [&](RyDialogDriver& d) {
            d.Type(kCtlXmlFileName, strOut.c_str());
            // Without the referenced objects the file is about Order itself, so the later imports
            // touch none of the entities it points to.
            d.Check(kCtlXmlExportReferenced, 0);
            d.Press(IDOK);
        });
        XMLImpExp engine(nullptr);
        engine.ExportObject(pOrder);
    }
    const std::string strText = ReadFileBytes(strOut);
    // A file without triples would pass the Retain checks on the change count and the targets
    // without testing anything.
    ASSERT_NE(strText.find("<Triple "), std::string::npos) << strText;
    // Retain: nothing changes, each triple of the file is taken as the model's.
    int iChanges = Mdl()->ChangeCount();
    const int iExisting = Messages("imported as existing triple");
    Import(strText, kCtlXmlDupRetain);
    EXPECT_EQ(Mdl()->ChangeCount(), iChanges);
    // An unchanged model could also mean that the triples were ignored. The growing number of
    // these messages shows that they were read and matched.
    EXPECT_GT(Messages("imported as existing triple"), iExisting);
    EXPECT_EQ(Targets(pOrder, pk_VERB_EntRefersEnt), before);
    EXPECT_EQ(Messages("Unable to import the triple"), 0);
    // Overwrite: the triples are made again, the order kept.
    Import(strText, kCtlXmlDupOverwrite);
    EXPECT_EQ(Targets(pOrder, pk_VERB_EntRefersEnt), before);
    EXPECT_EQ(Messages("Unable to import the triple"), 0);
}

namespace {
// The stored objects of the open model that a whole export writes, as type and name; and
// their triples' sources, verbs and targets in each source's order.
std::vector<std::string> ExportedContent(const std::set<std::string>& only)
{
    // One block per object named in the set, which lets the same objects be compared in two
    // different models. Names are used and not surrogates, since those belong to a single model.
    std::vector<std::string> lines;
    for (JnObjType* pType = JnAppMetaData()->Types(); pType; pType = pType->Next()) {
        // A triple is shown below its source object, so its own type is passed over.
        if (pType == pk_TYPE_Triple) continue;
        for (JnObj* p = pType->GetFirst(); p; p = pType->GetNext()) {
            if (!p->fIsStored() || p->fIsFromLibrary()) continue;
            char szName[1024];
            const char* psz = p->pszName(szName, JN_NAME_LIB_MODEL, nullptr, sizeof szName);
            const std::string strLine = std::string(pType->pszGetSimpleName()) + ": " + (psz ? psz : "");
            if (!only.count(strLine)) continue;
            // The object with its triples in their order: one block.
            std::string strBlock = strLine;
            // Triples are added in the order the object holds them. They are not sorted, so a
            // changed order within one object makes its block different.
            for (JnTriple* t = p->pkGetTriples(); t; t = t->pkNext())
                if (t->fIsVisible(0, nullptr)) strBlock += "\n  " + TripleName(t);
            lines.push_back(strBlock);
        }
    }
    // Difference needs sorted input, and the order in which a model walks its objects need not
    // survive an import into another model.
    std::sort(lines.begin(), lines.end());
    return lines;
}

// The text with the surrogates in it masked: a binding record's, in hexadecimal after its
// type id, and a stored reference's of a topic, before its type.
std::string Masked(const std::string& strText)
{
    // Keeps the first two numbers of a record and replaces the hexadecimal one after them: "|1 23
    // 4af " becomes "|1 23 # ". Two models give the same object different surrogates, so the
    // unmasked texts could not be compared.
    static const std::regex records(R"((\|[0-9] [0-9]+ )[0-9a-f]+ )");
    static const std::regex references("<-?[0-9]+\v");
    // The second pattern handles the stored references, with or without a minus sign: "<-512"
    // before a vertical tab becomes "<#" before that tab. The static expressions are compiled once
    // for all calls.
    return std::regex_replace(std::regex_replace(strText, records, "$1# "), references, "<#\v");
}

// A topic's keywords one to a line: the file parts them at each run of vertical tabs.
std::string Keywords(const std::string& strKeywords)
{
    // Makes runs of separators equal to single ones: "a", two vertical tabs and "b" give the lines
    // "a" and "b", just as one tab would.
    std::string strOut;
    for (size_t at = 0; at < strKeywords.size();) {
        // find returns npos when no separator is left. Taking the smaller of the two turns this
        // into the end of the text, so the last keyword is kept and the loop ends.
        const size_t end = std::min(strKeywords.find('\v', at), strKeywords.size());
        if (end > at) strOut += strKeywords.substr(at, end - at) + "\n";
        at = end + 1;
    }
    return strOut;
}

// The own large properties of those objects that travel: the texts, the expiry date, the
// topic's body, title and keywords, the picture's name and 32 by 32 bitmap on the button
// face (as the file carries it), and the action diagram's text with the surrogates in it
// masked; one line per object and kind, sorted.
std::vector<std::string> LargeContent(const std::set<std::string>& only)
{
    std::vector<std::string> lines;
    for (JnObjType* pType = JnAppMetaData()->Types(); pType; pType = pType->Next()) {
        if (pType == pk_TYPE_Triple) continue;
        for (JnObj* p = pType->GetFirst(); p; p = pType->GetNext()) {
            if (!p->fIsStored() || p->fIsFromLibrary()) continue;
            char szName[1024];
            const char* psz = p->pszName(szName, JN_NAME_LIB_MODEL, nullptr, sizeof szName);
            const std::string strLine = std::string(pType->pszGetSimpleName()) + ": " + (psz ? psz : "");
            if (!only.count(strLine)) continue;
            for (PropType e : {LP_NARRATIVE, LP_ORIGINALNAME, LP_VALUE, LP_MESSAGE, LP_LABEL}) {
                // Passes over the kinds that the object does not have itself, so no line is
                // written for them and a property that turns up in one model alone shows as a
                // difference.
                if (!p->fHasRealLP(e)) continue;
                // The buffer belongs to the caller and is freed as an array by the pointer. Null
                // is written as empty text, so the line for the property is still there.
                std::unique_ptr<char[]> pText(p->LoadToBuf(e, 0));
                lines.push_back(strLine + " | " + std::to_string(e) + " " + (pText ? pText.get() : ""));
            }
            if (JnLargeProperty* pDate =
                    p->fHasRealLP(LP_EXPIRYDATE) ? p->pkFindLargeProperty(LP_EXPIRYDATE, 1) : nullptr) {
                // The block is freed here too. The words at offsets 0, 2 and 6 go into the line;
                // the word at offset 4 is left out of the comparison.
                std::unique_ptr<unsigned char[]> pBlock(static_cast<unsigned char*>(pDate->pGetDataBlock()));
                if (pBlock)
                    lines.push_back(strLine + " | expiry " + std::to_string(RyGetLE16(pBlock.get())) + "-" +
                                    std::to_string(RyGetLE16(pBlock.get() + 2)) + "-" +
                                    std::to_string(RyGetLE16(pBlock.get() + 6)));
            }
            if (pType == pk_TYPE_Topic && p->fHasRealLP(LP_TOPIC)) {
                JnGenTpc topic(p, nullptr);
                topic.fLoadTopic();
                lines.push_back(strLine + " | topic " + Masked(topic.rGetBodyText().str()) + "|" +
                                topic.rGetTitle().str() + "|" + Keywords(topic.rGetKeywords().str()));
            }
            if (pType == pk_TYPE_Function && p->fHasRealLP(LP_ACTIONDIAGRAM))
                lines.push_back(strLine + " | diagram " + Masked(XMLExportAD(p, nullptr, false).str()));
            if (p->fHasRealLP(LP_PICTURE)) {
                RyString strName;
                std::unique_ptr<Bitmap> pBitmap(p->LoadPicture(strName, 32, 32, GetSysColor(COLOR_BTNFACE), 0));
                std::string strPixels;
                // Without a bitmap no pixel is read, but the line with the picture's name is still
                // written. Otherwise the 1,024 pixel values follow row by row.
                for (int y = 0; pBitmap && y < 32; ++y)
                    for (int x = 0; x < 32; ++x) strPixels += std::to_string(pBitmap->GetPixel(x, y)) + ",";
                lines.push_back(strLine + " | picture " + strName.str() + " " + strPixels);
            }
        }
    }
    std::sort(lines.begin(), lines.end());
    return lines;
}
} // namespace

// The blocks of one side that the other lacks, each marked with its side.
std::string Difference(const std::vector<std::string>& now, const std::vector<std::string>& was)
{
    // Both lists must be sorted, as set_difference requires. {"A", "B"} against {"B", "C"} gives
    // "+ A" and "- C", and equal lists give an empty string. Comparing with "" therefore prints
    // just what differs when a test fails.
    std::string strOut;
    std::vector<std::string> only;
    std::set_difference(now.begin(), now.end(), was.begin(), was.end(), std::back_inserter(only));
    for (const std::string& s : only) strOut += "+ " + s + "\n";
    // The inserter appends, so without clearing, the first side's blocks would be reported again
    // with a minus.
    only.clear();
    std::set_difference(was.begin(), was.end(), now.begin(), now.end(), std::back_inserter(only));
    for (const std::string& s : only) strOut += "- " + s + "\n";
    return strOut;
}

// Writes the sample to a file, reads it into a new model and compares objects, triples and large
// properties three times: after the import, after a second import with Retain (large properties
// only), and after saving and opening again. The expected content is read from the old model
// before File > New replaces it.
TEST_F(XmlImportTest, TheSampleExportedWholeImportsIntoANewModelThatSavesAndOpensAgain)
{
    const std::string strOut = m_dir.File("whole.xml");
    std::set<std::string> exported;
    {
        ScriptedUi ui;
        ui.Dialog(kDlgXmlExport, [&](RyDialogDriver& d) {
            d.Type(kCtlXmlFileName, strOut.c_str());
            d.Press(IDOK);
        });
        XMLImpExp engine(nullptr);
        engine.ExportModel();
        for (const XMLObjectEntry* p = engine.rkGetObjects().pkHead(); p; p = p->m_pNext) {
            // Only what was written completely and is not from a library is expected in the new
            // model. The strings have the form "Type: Name", which the two content functions use
            // to pick their objects.
            if (p->iState != XML_ENTRY_DONE || p->fLibrary) continue;
            char szName[1024];
            const char* psz = p->pObj->pszName(szName, JN_NAME_LIB_MODEL, nullptr, sizeof szName);
            exported.insert(std::string(p->pObj->pkGetObjType()->pszGetSimpleName()) + ": " + (psz ? psz : ""));
        }
    }
    ASSERT_GT(exported.size(), 100u);
    const std::vector<std::string> before = ExportedContent(exported);
    const std::vector<std::string> largeBefore = LargeContent(exported);
    // File > New, logged in to the sample's group model.
    const std::string strNew = m_dir.File("NEWONE.mdl");
    JnWinMDIBase* pFrame = m_pApp->pkMainFrame;
    {
        // The boxes come in this order: the question that leads to the login, the login itself,
        // the configuration and the choice of the new file. The Pending check after the command
        // shows that each was reached.
        ScriptedUi ui;
        ui.Message("To create a new Local Model you must be logged into a Group Model", IDYES);
        ui.Dialog(kDlgLogin, [&](RyDialogDriver& d) {
            d.Type(kCtlLoginPath, GroupModel().c_str());
            d.Type(kCtlLoginName, "DEVELOPER");
            d.Type(kCtlLoginPassword, "");
            d.Press(IDOK);
        });
        ui.Dialog(kDlgModelConfiguration, [&](RyDialogDriver& d) { d.Press(IDOK); });
        ui.File(strNew.c_str());
        MenuCommandEvt evt(kCmdNew, 0);
        pFrame->Dispatch(evt);
        EXPECT_EQ(ui.Pending(), 0);
    }
    ASSERT_NE(m_pApp->pkLocalMdl, nullptr);
    {
        ScriptedUi ui;
        Answer(ui, strOut, kCtlXmlDupMerge);
        XMLImpExp engine(nullptr);
        engine.ImportModel();
        EXPECT_EQ(ui.Pending(), 0);
    }
    EXPECT_EQ(Messages("Unable to import"), 0);
    EXPECT_EQ(Messages("was not imported"), 0);
    EXPECT_EQ(Difference(ExportedContent(exported), before), "");
    EXPECT_EQ(Difference(LargeContent(exported), largeBefore), "");
    // A second import with Retain changes nothing and fails no triple.
    {
        const int iChanges = Mdl()->ChangeCount();
        // Retain refuses large properties that are already there, and those messages are allowed.
        // The text counted here, with the opening quote, is about triples alone.
        const int iTriplesBefore = Messages("Unable to import the triple '");
        ScriptedUi ui;
        Answer(ui, strOut, kCtlXmlDupRetain);
        XMLImpExp engine(nullptr);
        engine.ImportModel();
        EXPECT_EQ(ui.Pending(), 0);
        EXPECT_EQ(Mdl()->ChangeCount(), iChanges);
        EXPECT_EQ(Messages("Unable to import the triple '") - iTriplesBefore, 0);
    }
    EXPECT_EQ(Difference(LargeContent(exported), largeBefore), "");
    // The model is saved before the application is closed, since what is opened afterwards is read
    // from the file.
    ASSERT_TRUE(pFrame->SaveLocalMDL(0, 0));
    if (JnWinGrpMdlWin* pWin = JnWinGrpMdlWin::pkCurrent()) pWin->CloseWindow();
    m_pApp->ExitInstance();
    // The old application is destroyed before the next one is made, so that the two never exist
    // side by side and the file is opened by a fresh one.
    m_pApp.reset();
    // The saved model opened again holds the same objects and triples.
    m_pApp = MakeApp({strNew});
    ASSERT_TRUE(m_pApp->InitInstance());
    ASSERT_NE(m_pApp->pkLocalMdl, nullptr);
    EXPECT_EQ(Difference(ExportedContent(exported), before), "");
    EXPECT_EQ(Difference(LargeContent(exported), largeBefore), "");
    // An empty list before and after would compare as equal. This and the loop below make sure
    // there was something of each kind to lose.
    EXPECT_GT(largeBefore.size(), 20u) << "the sample's narratives, texts, topics and diagrams";
    // Each kind is there to be compared: narratives, labels, values, messages and source
    // texts, topics, action diagrams, pictures and the expiry date.
    for (const char* pszKind :
         {" | 5 ", " | 4 ", " | 8 ", " | 9 ", " | topic ", " | diagram ", " | picture ", " | expiry "})
        EXPECT_TRUE(std::any_of(largeBefore.begin(), largeBefore.end(), [&](const std::string& s) {
            return s.find(pszKind) != std::string::npos;
        })) << pszKind;
}

// For a verb that allows one target, Merge with another target has to replace the triple rather
// than add a second. Retain keeps the model's target and reports the file's triple as an existing
// one, although it names another target.
TEST_F(XmlImportTest, MergeRetargetsAOneTargetVerb)
{
    ASSERT_TRUE(pk_VERB_FldTypeSys->TagOne());
    JnObj* pNumeric = Named(pk_TYPE_System, "Numeric");
    ASSERT_TRUE(pNumeric && Named(pk_TYPE_System, "Character"));
    JnObj* pField = Mdl()->NewObject("Tally Field", pk_TYPE_Field, nullptr);
    ASSERT_NE(pField, nullptr);
    ASSERT_NE(Mdl()->CreateTriple(pField, pk_VERB_FldTypeSys, pNumeric, 1), nullptr);
    const std::string strName = TripleName(pField->pkGetTriples());
    // "Tally Field" is 11 characters long, so the cut starts at the first slash and runs to the
    // last one, both included.
    const std::string strVerb = strName.substr(11, strName.rfind('/') - 11 + 1);
    auto file = [&](const char* pszTarget) {
        return Head() +
               Object("Name=\"Tally Field\" Type=\"Field\"",
                      "<Triples><Triple Name=\"Tally Field" + strVerb + pszTarget + "\" VerbID=\"" +
                          std::to_string(pk_VERB_FldTypeSys->iGetId()) + "\" TargetName=\"" + pszTarget +
                          "\" TargetType=\"System\"/></Triples>") +
               Tail();
    };
    struct Case {
        const char* pszTarget;
        int iMode;
        std::vector<std::string> targets;
        int fExisting;
    } cases[] = {
        {"Numeric", kCtlXmlDupMerge, {"Numeric"}, 1},
        {"Character", kCtlXmlDupMerge, {"Character"}, 0},
        {"Numeric", kCtlXmlDupRetain, {"Character"}, 1},
    };
    // Each case starts from what the one before left: Numeric is matched, Character replaces it,
    // and then Retain with Numeric must still show Character. In another order the expected
    // targets would be wrong.
    for (const Case& c : cases) {
        const int iBefore = Messages("imported as existing triple");
        Import(file(c.pszTarget), c.iMode);
        EXPECT_EQ(Targets(pField, pk_VERB_FldTypeSys), c.targets) << c.pszTarget;
        EXPECT_EQ(Messages("imported as existing triple") - iBefore, c.fExisting) << c.pszTarget;
    }
}

// A triple can itself be the target of another, and it is found by its full name. One that only
// the model has is accepted, one found nowhere is reported, and one the file holds twice is
// ambiguous.
TEST_F(XmlImportTest, ATripleTargetIsFoundInTheFileOrInTheModelByItsName)
{
    JnObj* pCustomer = Named(pk_TYPE_Entity, "Customer");
    ASSERT_NE(pCustomer, nullptr);
    JnTriple* pKnown = nullptr;
    for (JnTriple* p = pCustomer->pkGetTriples(); p && !pKnown; p = p->pkNext())
        if (p->pkGetVerb() == pk_VERB_EntKnownFld) pKnown = p;
    ASSERT_NE(pKnown, nullptr);
    const std::string strKnown = TripleName(pKnown);
    const std::string strKey = std::to_string(pk_VERB_VwKeyTrp->iGetId());
    // Builds an object whose single triple points at another triple, as TargetType says. The
    // target's full name, slashes included, is also the end of the outer triple's name.
    auto keyed = [&](const std::string& strTarget) {
        return Object("Name=\"Keyed\" Type=\"Entity\"", "<Triples><Triple Name=\"Keyed/key/" + strTarget +
                                                            "\" VerbID=\"" + strKey + "\" TargetName=\"" + strTarget +
                                                            "\" TargetType=\"Triple\"/></Triples>");
    };
    const std::string strInFile = "Walnut/refers to/Customer";
    const std::string strWalnut =
        Object("Name=\"Walnut\" Type=\"Entity\"", "<Triples><Triple Name=\"" + strInFile +
                                                      "\" Verb=\"EntRefersEnt\" TargetName=\"Customer\" "
                                                      "TargetType=\"Entity\"/></Triples>");
    struct Case {
        const char* pszWhat;
        std::string strObjects;
        int iNotFound, iAmbiguous;
    } cases[] = {
        {"a triple only the model has", keyed(strKnown), 0, 0},
        {"a triple nowhere", keyed("Nobody/knows/Nothing"), 1, 0},
        {"a triple the file has twice", strWalnut + strWalnut + keyed(strInFile), 0, 1},
    };
    for (const Case& c : cases) {
        // Both messages name the triple "because its target"; one of them is ambiguity.
        const int iTarget = Messages("because its target");
        const int iAmbiguous = Messages("is ambiguous");
        Import(Head() + c.strObjects + Tail(), kCtlXmlDupMerge);
        const int nAmbiguous = Messages("is ambiguous") - iAmbiguous;
        // In the ambiguous case one message matches both texts: 1 - 1 leaves 0 not found and 1
        // ambiguous. Without the subtraction it would also count as not found.
        EXPECT_EQ(Messages("because its target") - iTarget - nAmbiguous, c.iNotFound) << c.pszWhat;
        EXPECT_EQ(nAmbiguous, c.iAmbiguous) << c.pszWhat;
    }
}

// The user's road: Tools > Export > XML Model Export... with the file chosen through Browse,
// File > New, Tools > Import > XML Import... with Merge, the details and the count box
// answered OK; the list "Order Entry" arrives with its members. The browser's XML Export
// does nothing without a selection and exports the one object selected.
TEST_F(XmlImportTest, TheMenuExportsTheSampleAndImportsItIntoANewModel)
{
    JnWinMDI& frame = *static_cast<JnWinMDI*>(m_pApp->pkMainFrame);
    // Goes the way a user's click goes: the frame first gets the event that sets up the menu, then
    // the item must be offered enabled, and only then is the command sent. A disabled item fails
    // the test, but the command is still dispatched.
    auto Choose = [&](int iId) {
        Menu menu(kMenuMain);
        MenuInitEvt init(&menu);
        frame.Dispatch(init);
        EXPECT_TRUE(Offers(menu, iId)) << "the main menu offers " << iId;
        MenuCommandEvt evt(iId, 0);
        frame.Dispatch(evt);
    };
    const std::set<std::string> list{"List: Order Entry"};
    const std::vector<std::string> before = ExportedContent(list);
    ASSERT_EQ(before.size(), 1u);
    // A line break with two spaces is put in front of triples alone, so finding one shows that the
    // list has members whose arrival can be checked.
    ASSERT_NE(before[0].find("\n  "), std::string::npos) << "the list has members";
    const std::string strOut = m_dir.File("menu export.xml");
    {
        ScriptedUi ui;
        ui.Dialog(kDlgXmlExport, [&](RyDialogDriver& d) {
            d.Press(kCtlXmlBrowse);
            EXPECT_EQ(d.Text(kCtlXmlFileName), RyString(strOut.c_str()));
            d.Press(IDOK);
        });
        // Queued after the dialog but used while it is open, when Browse asks for a file. The
        // dialog must then show the chosen path.
        ui.File(strOut.c_str());
        Choose(kCmdXmlModelExport);
        EXPECT_EQ(ui.Pending(), 0);
    }
    ASSERT_TRUE(std::filesystem::exists(strOut));
    EXPECT_EQ(ReadFileBytes(strOut).rfind("<Model", 0), 0u) << ReadFileBytes(strOut).substr(0, 80);
    // File > New, logged in to the sample's group model: the new model holds no list.
    const std::string strNew = m_dir.File("FROMMENU.mdl");
    {
        ScriptedUi ui;
        ui.Message("To create a new Local Model you must be logged into a Group Model", IDYES);
        ui.Dialog(kDlgLogin, [&](RyDialogDriver& d) {
            d.Type(kCtlLoginPath, GroupModel().c_str());
            d.Type(kCtlLoginName, "DEVELOPER");
            d.Type(kCtlLoginPassword, "");
            d.Press(IDOK);
        });
        ui.Dialog(kDlgModelConfiguration, [&](RyDialogDriver& d) { d.Press(IDOK); });
        ui.File(strNew.c_str());
        Choose(kCmdNew);
        EXPECT_EQ(ui.Pending(), 0);
    }
    ASSERT_NE(m_pApp->pkLocalMdl, nullptr);
    // Makes sure the list comes from the import and was not already in the new model.
    ASSERT_EQ(Named(pk_TYPE_List, "Order Entry"), nullptr);
    {
        ScriptedUi ui;
        ui.Dialog(kDlgXmlImport, [&](RyDialogDriver& d) {
            d.Press(kCtlXmlBrowse);
            EXPECT_EQ(d.Text(kCtlXmlFileName), RyString(strOut.c_str()));
            d.Press(kCtlXmlDupMerge);
            // Bypass is switched off so that the details and the count box appear; both are
            // scripted below.
            d.Check(kCtlXmlBypass, 0);
            d.Press(IDOK);
        });
        ui.File(strOut.c_str());
        ui.Dialog(kDlgXmlImportDetails, [](RyDialogDriver& d) { d.Press(IDOK); });
        const std::string strPicture = TarnPictureDir() + "/xml-import-counts.png";
        // A picture left by an earlier run would satisfy the check for its existence, so it is
        // deleted before the box is drawn.
        std::filesystem::remove(strPicture);
        ui.Message("will be imported", IDOK, strPicture.c_str());
        Choose(kCmdXmlImport);
        EXPECT_TRUE(std::filesystem::exists(strPicture)) << "the count box drawn";
        const auto counts = std::find_if(ui.log.begin(), ui.log.end(), [](const std::string& s) {
            return s.find("will be imported") != std::string::npos;
        });
        ASSERT_NE(counts, ui.log.end());
        // The space before the zero matters: a count of 10 or 120 also ends in a zero but has no
        // space directly in front of it.
        EXPECT_EQ(counts->find(" 0 large properties"), std::string::npos) << *counts;
        EXPECT_EQ(ui.Pending(), 0);
        EXPECT_NE(std::find_if(ui.log.begin(), ui.log.end(),
                               [](const std::string& s) { return s.find("(XML Import)") != std::string::npos; }),
                  ui.log.end())
            << "the count box reads XML Import";
    }
    EXPECT_GT(ProcessedCounts()[0], 100);
    EXPECT_EQ(Messages("An error occurred during this import"), 0);
    EXPECT_EQ(Difference(ExportedContent(list), before), "");

    // The object browser's XML Export: nothing selected asks nothing; "Order Entry" selected
    // writes its file.
    JnWinObjectBrowser* pBrowser = new JnWinObjectBrowser(RyResText(kTxtBrowserCaption));
    ASSERT_TRUE(pBrowser->fChoosePrimaryType(pk_TYPE_List));
    JnWinObjectBrowserBox& box = pBrowser->rkGetBox();
    // The browser gets the same event before the command as the main frame does, so its items are
    // set up for the current selection.
    auto Command = [&](int iId) {
        MenuInitEvt init(nullptr);
        pBrowser->Dispatch(init);
        MenuCommandEvt evt(iId, 0);
        pBrowser->Dispatch(evt);
    };
    {
        ScriptedUi ui;
        box.SetCurrentSelected(nullptr);
        pBrowser->SetFlags(nullptr);
        Command(kCmdXmlExportObjects);
        // The text behind the check is evaluated only when the check fails, so front is not called
        // on an empty log.
        EXPECT_TRUE(ui.log.empty()) << ui.log.front();
    }
    JnBoxEntry* pEntry = nullptr;
    for (JnBoxEntry* p : box.rkGetTree())
        if (std::strcmp(p->pszGetName(), "Order Entry") == 0) pEntry = p;
    ASSERT_NE(pEntry, nullptr);
    const std::string strOne = m_dir.File("one.xml");
    {
        ScriptedUi ui;
        box.SetCurrentSelected(pEntry);
        // The selection is set in the box and then passed to the browser, in the same order as for
        // the empty selection above. Both steps come before the command.
        pBrowser->SetFlags(pEntry);
        ui.Dialog(kDlgXmlExport, [&](RyDialogDriver& d) {
            d.Type(kCtlXmlFileName, strOne.c_str());
            d.Press(IDOK);
        });
        Command(kCmdXmlExportObjects);
        EXPECT_EQ(ui.Pending(), 0);
    }
    const std::string strWritten = ReadFileBytes(strOne);
    EXPECT_NE(strWritten.find("Name=\"Order Entry\""), std::string::npos) << strWritten.substr(0, 200);
    // Another object that exporting the whole model would write. Its absence shows that the
    // command followed the selection.
    EXPECT_EQ(strWritten.find("Name=\"Order Details\""), std::string::npos) << "only the list and its members";
    pBrowser->ClosePalette();
    if (JnWinGrpMdlWin* pWin = JnWinGrpMdlWin::pkCurrent()) pWin->CloseWindow();
}

// The dependency browser's XML Export with two roots selected writes both with what they
// reach, through one export dialog.
TEST_F(XmlImportTest, TheDependencyBrowserExportsTheSelectedObjects)
{
    // The two roots are of different types, so the export cannot rest on a selection of a single
    // type.
    JnObj* pList = Named(pk_TYPE_List, "Order Entry");
    JnObj* pFunction = Named(pk_TYPE_Function, "Price Line");
    ASSERT_NE(pList, nullptr);
    ASSERT_NE(pFunction, nullptr);
    JnContainer<JnObj> roots;
    roots.AddToTail(pList);
    roots.AddToTail(pFunction);
    auto* pBrowser = new RyDependencyBrowser(roots);
    RyDependencyBrowserBox& box = pBrowser->rkGetBox();
    JnContainer<JnBoxEntry> both;
    // The entries are collected before anything is selected, and the count of 2 shows that the
    // tree holds just the roots at this point.
    for (JnBoxEntry* p : box.rkGetTree()) both.AddToTail(p);
    ASSERT_EQ(both.iGetLength(), 2);
    // One entry becomes the current one and then both are marked, after which the browser's flags
    // are set from the current entry.
    box.SetCurrentSelected(both.PeekHead());
    box.SelectMulti(both);
    pBrowser->SetFlags(box.GetCurrentSelected());
    const std::string strOut = m_dir.File("two.xml");
    {
        ScriptedUi ui;
        // One dialog is scripted for two selected objects. Both names in the one file below show
        // that they were exported together and not one after the other.
        ui.Dialog(kDlgXmlExport, [&](RyDialogDriver& d) {
            d.Type(kCtlXmlFileName, strOut.c_str());
            d.Press(IDOK);
        });
        MenuInitEvt init(nullptr);
        pBrowser->Dispatch(init);
        MenuCommandEvt evt(kCmdXmlExportObjects, 0);
        pBrowser->Dispatch(evt);
        EXPECT_EQ(ui.Pending(), 0);
    }
    const std::string strWritten = ReadFileBytes(strOut);
    for (const char* pszName : {"Name=\"Order Entry\"", "Name=\"Price Line\""})
        EXPECT_NE(strWritten.find(pszName), std::string::npos) << pszName;
    pBrowser->ClosePalette();
}
