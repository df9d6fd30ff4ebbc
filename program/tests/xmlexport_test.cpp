// The XML export on a copy of the sample, the options answered through the scripted modal
// service: the file's form judged by xmllint against the engine's own counts, what a
// whole-model export leaves out, entity traversal, the count confirmation, and bad input
// (a name the file cannot carry, a folder that cannot be written, a file system that fails
// while the file is joined). No export changes the model.
#include "program/xmlimpexp/xmldtd.h"
#include "program/xmlimpexp/xmlimpexp.h"
#include "program/tests/sample_fixture.h"

#include "platform/ryutil/jncontainer.h"
#include "platform/ryutil/ryclock.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "winbase/main/jnwinmdibase.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetadata.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"
#include "repository/object/jnobjchain.h"
#include "repository/object/jnobjrecord.h"
#include "repository/object/jntriple.h"
#include "repository/utils/jnsurrogate.h"
#include "resources/ids/ui/xml.h"
#include "testsupport/scriptedui.h"
#include "testsupport/testfilesystem.h"
#include "winbase/error/errstore.h"

#include <QCoreApplication>
#include <QImage>
#include <QKeyEvent>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <set>
#include <sys/stat.h>
#include <string>
#include <vector>

namespace {
// xmllint's answer: its exit code and what it printed.
struct Lint {
    // Stays -1 if the command could not be started or did not exit normally, so it matches neither
    // success nor one of xmllint's own codes.
    int iExit;
    std::string strOut;
};

// The command goes through the shell with its error output joined to the standard output, so a
// failed check can print the reason. Arguments with spaces or brackets must arrive already quoted.
Lint RunXmllint(const std::string& strArgs)
{
    Lint lint{-1, ""};
    std::FILE* p = popen((std::string(TARN_XMLLINT) + " " + strArgs + " 2>&1").c_str(), "r");
    if (!p) return lint;
    char buf[4096];
    for (size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;) lint.strOut.append(buf, n);
    const int iStatus = pclose(p);
    // pclose gives a wait status, not an exit code; the code is read from it only if the process
    // ended by itself.
    lint.iExit = WIFEXITED(iStatus) ? WEXITSTATUS(iStatus) : -1;
    return lint;
}

// The expression is put in double quotes for the shell, so string literals inside it must use
// single quotes. An error comes back as xmllint's message text, which then fails the comparison
// with a number.
std::string XPath(const std::string& strFile, const std::string& strExpr)
{
    std::string strOut = RunXmllint("--xpath \"" + strExpr + "\" '" + strFile + "'").strOut;
    while (!strOut.empty() && (strOut.back() == '\n' || strOut.back() == ' ')) strOut.pop_back();
    // The line end that xmllint prints has been trimmed, so a count can be compared directly with
    // "0" or "1".
    return strOut;
}

// Returns the first object of the type with exactly this name, case included, or null. GetNext
// takes no position, so the walk's place is kept outside this function; do not start another walk
// of the same type inside it.
JnObj* Named(JnObjType* pType, const char* pszName)
{
    for (JnObj* p = pType->GetFirst(); p; p = pType->GetNext())
        if (std::strcmp(p->pszGetName(), pszName) == 0) return p;
    return nullptr;
}

// A clock on which a tenth of a second passes at each look; after a second the
// developer presses the key, once, before the progress dialog is due.
class TickingClock : public RyClock {
public:
    TickingClock(QObject* pTarget, Qt::Key eKey) : m_pTarget(pTarget), m_eKey(eKey) {}
    DWORD dwGetTickCount() const override
    {
        // Time moves by being asked for, not by waiting: the eleventh look returns 1100, the first
        // value above 1000, and posts the key. The members are mutable because the clock is read
        // through a const method.
        m_dwTicks += 100;
        if (m_dwTicks > 1000 && !m_fPressed) {
            m_fPressed = true;
            // The posted event belongs to Qt from here on and is delivered when events are next
            // processed, not during this call.
            QCoreApplication::postEvent(m_pTarget, new QKeyEvent(QEvent::KeyPress, m_eKey, Qt::NoModifier));
        }
        return m_dwTicks;
    }

private:
    QObject* m_pTarget;
    Qt::Key m_eKey;
    mutable DWORD m_dwTicks = 0;
    mutable bool m_fPressed = false;
};

class XmlExportTest : public SampleTest {
protected:
    void SetUp() override
    {
        SampleTest::SetUp();
        // Without xmllint the checks on the files would mean nothing, so the test stops here
        // rather than go on.
        ASSERT_FALSE(std::string(TARN_XMLLINT).empty()) << "scripts/setup installs libxml2-utils for xmllint";
        m_pApp = MakeApp({Model()});
        ASSERT_TRUE(m_pApp->InitInstance());
        ASSERT_NE(m_pApp->pkLocalMdl, nullptr);
        // The baseline for the check in TearDown. A test that changes the model itself must take
        // it again afterwards, or TearDown counts the test's own changes against the export.
        m_iChanges = m_pApp->pkLocalMdl->ChangeCount();
        m_strOut = m_dir.File("out.xml");
    }
    void TearDown() override
    {
        // TearDown also runs after a failed assertion in SetUp, when there may be no program or no
        // open model.
        if (m_pApp && m_pApp->pkLocalMdl) {
            EXPECT_EQ(m_pApp->pkLocalMdl->ChangeCount(), m_iChanges);
        }
        m_pApp.reset();
    }
    // The export dialog answered with the file and the options.
    void Answer(ScriptedUi& ui, const std::string& strFile, int iTraversal = kCtlXmlTraverseAll, int fBypass = 1,
                int fReferenced = 1)
    {
        // The handler runs later, when the engine opens the dialog, so it captures its values by
        // copy. Controls that are disabled or hidden for the kind of export under way are passed
        // over, which lets the same answer serve a whole model and a list of objects.
        ui.Dialog(kDlgXmlExport, [=](RyDialogDriver& d) {
            d.Type(kCtlXmlFileName, strFile.c_str());
            if (d.isEnabled(iTraversal)) d.Press(iTraversal);
            if (d.isEnabled(kCtlXmlBypass)) d.Check(kCtlXmlBypass, fBypass);
            if (d.isVisible(kCtlXmlExportReferenced)) d.Check(kCtlXmlExportReferenced, fReferenced);
            d.Press(IDOK);
        });
    }
    // Counts over the whole message store, so a test that exports several times compares the count
    // before and after.
    int Messages(const char* pszPart) { return CountStoredMessages(*m_pApp, pszPart); }
    // The files of the test's folder whose names begin with a dot: the export's temporaries.
    std::vector<std::string> Temporaries() const
    {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(m_dir.path()))
            if (e.path().filename().string()[0] == '.') names.push_back(e.path().filename().string());
        return names;
    }
    // The counts of the last "I-XIE-0010" message: objects, triples.
    std::pair<int, int> ProcessedCounts()
    {
        // The pair stays at -1 when no such message is found, which no count from a file can
        // equal.
        std::pair<int, int> counts{-1, -1};
        RyErrStore* pStore = m_pApp->pkErrStore;
        // The end of the store is a marker of its own and not null; a null is skipped and the walk
        // goes on. The walk does not stop at a match, so a later summary overwrites an earlier
        // one.
        for (RyErrMessage* p = pStore->GetFirst(); p != RY_ERR_END_OF_FILE; p = pStore->GetNext()) {
            if (!p) continue;
            int iLps = 0;
            if (const char* psz = std::strstr(p->pszGetText(), "The export has processed "))
                std::sscanf(psz, "The export has processed %d objects, %d triples and %d", &counts.first,
                            &counts.second, &iLps);
            // The store hands out messages that the caller must delete.
            delete p;
        }
        // Ends the read that GetFirst began, once the walk is over.
        pStore->EndIO();
        return counts;
    }
    JnObj* Entity(const char* pszName) { return Named(pk_TYPE_Entity, pszName); }
    // xmllint's verdict on the file against the declarations of the DTD document of the open
    // model (its internal subset saved as a file of its own).
    Lint Validate(const std::string& strFile)
    {
        // The declarations are written once per test and used again by later calls, so they
        // describe the model as it was at the first call.
        const std::string strDtd = m_dir.File("model.dtd");
        if (!std::filesystem::exists(strDtd)) {
            const std::string strDocument = m_dir.File("TarnDTD.xml");
            if (!fXMLWriteDTD(strDocument.c_str())) return Lint{-1, "no DTD document"};
            const std::string s = ReadFileBytes(strDocument);
            // The document wraps its declarations in a DOCTYPE with an empty Model element after
            // it. --dtdvalid wants the bare declarations, so what stands between these two markers
            // is cut out.
            const std::string strOpen = "<!DOCTYPE Model [\n", strClose = "\n]>\n<Model/>";
            const size_t i = s.find(strOpen), j = s.rfind(strClose);
            // An exit code of -1 makes the caller's comparison with 0 fail, and the text says why.
            if (i == std::string::npos || j == std::string::npos) return Lint{-1, "no internal subset"};
            WriteFileBytes(strDtd, s.substr(i + strOpen.size(), j - i - strOpen.size()));
        }
        return RunXmllint("--noout --dtdvalid '" + strDtd + "' '" + strFile + "'");
    }

    std::unique_ptr<JnProgramApp> m_pApp;
    int m_iChanges = 0;
    std::string m_strOut;
};
} // namespace

TEST_F(XmlExportTest, TheWholeModelExportsToAFileXmllintAcceptsWithTheCountsItReports)
{
    ScriptedUi ui;
    ui.Dialog(kDlgXmlExport, [&](RyDialogDriver& d) {
        // The dialog proposes a file named after the model, in the model's own folder.
        EXPECT_EQ(d.Text(kCtlXmlFileName), RyString(m_dir.File("ORDERS.xml").c_str()));
        EXPECT_NE(std::string(d.Text(kCtlXmlComments).c_str()).find("Local Model  : "), std::string::npos);
        EXPECT_NE(std::string(d.Text(kCtlXmlComments).c_str()).find("\r\nUser         : "), std::string::npos);
        QImage picture = d.Widget()->grab().toImage();
        EXPECT_TRUE(picture.save(QString::fromStdString(TarnPictureDir() + "/xml-export-dialog.png")));
        d.Type(kCtlXmlFileName, m_strOut.c_str());
        d.Press(IDOK);
    });
    {
        // The engine lives in a block of its own, so it is gone before the folder and the finished
        // file are looked at.
        XMLImpExp engine(nullptr);
        engine.ExportModel();
        EXPECT_EQ(ui.Pending(), 0);
        EXPECT_GT(engine.iGetObjectsProcessed(), 100);
        // The collected entries themselves are checked here, not just the file: the four types
        // left out must not be among them, and a library object must hold no triples.
        for (const XMLObjectEntry* p = engine.rkGetObjects().pkHead(); p; p = p->m_pNext) {
            JnObjType* pType = p->pObj->pkGetObjType();
            EXPECT_TRUE(pType != pk_TYPE_HTML && pType != pk_TYPE_WML && pType != pk_TYPE_XML &&
                        pType != pk_TYPE_ZEncrypted);
            if (p->fLibrary) {
                EXPECT_TRUE(p->triples.fIsEmpty());
            }
        }
    }
    EXPECT_EQ(Temporaries(), std::vector<std::string>{});
    const std::string strText = ReadFileBytes(m_strOut);
    // rfind with position 0 tests that the text starts with this, without searching the rest of
    // it.
    EXPECT_EQ(strText.rfind("<Model><Product Product=\"QZ Tarn\" Version=", 0), 0u) << strText.substr(0, 80);
    ASSERT_GT(strText.size(), 18u);
    // The closing tags are 10 and 8 characters long, 18 together. Finding them at the very end
    // shows that nothing follows the joined parts.
    EXPECT_EQ(strText.substr(strText.size() - 18), "</Objects></Model>");
    EXPECT_EQ(RunXmllint("--noout '" + m_strOut + "'").iExit, 0);
    // The run before asked only whether the file is well-formed; this one also holds it against
    // the model's declarations.
    const Lint valid = Validate(m_strOut);
    EXPECT_EQ(valid.iExit, 0) << valid.strOut.substr(0, 2000);
    const std::pair<int, int> counts = ProcessedCounts();
    // The reported numbers are compared with what xmllint counts in the file, so neither side is
    // checked against itself.
    EXPECT_EQ(XPath(m_strOut, "count(//Object)"), std::to_string(counts.first));
    EXPECT_EQ(XPath(m_strOut, "count(//Triple)"), std::to_string(counts.second));
    EXPECT_EQ(XPath(m_strOut, "count(/Model/Objects/Object[@Name='Customer' and @Type='Entity'])"), "1");
    // An object without triples has no Triples element; none is left empty.
    EXPECT_EQ(XPath(m_strOut, "count(//Triples[not(Triple)])"), "0");
    // The customer's narrative: two lines, the second indented by a tab, with every character
    // that must be escaped.
    EXPECT_NE(strText.find("<LargeProperty Type=\"Narrative\" Text=\"A person or a company that places "
                           "orders.&#13;&#10;&#9;Tom &amp;amp; Jerry&amp;apos;s &amp;quot;&amp;lt;best&amp;gt;"
                           "&amp;quot; order\""),
              std::string::npos);
    EXPECT_EQ(Messages("Using file"), 1);
    // A new file is an ordinary one, as the umask allows, not the private temporary's mode.
    const mode_t mask = umask(0);
    // The umask can be read only by setting it, so it is set to 0 for a moment and put back at
    // once.
    umask(mask);
    struct stat st {};
    ASSERT_EQ(stat(m_strOut.c_str(), &st), 0);
    // With a umask of 022, for example, the file must have mode 0644.
    EXPECT_EQ(st.st_mode & 0777, 0666 & ~mask);

    // The judge says no to a file that lost its last byte.
    WriteFileBytes(m_dir.File("cut.xml"), strText.substr(0, strText.size() - 1));
    // This guards the checks above: if xmllint accepted anything it was given, they would prove
    // nothing.
    EXPECT_NE(RunXmllint("--noout '" + m_dir.File("cut.xml") + "'").iExit, 0);
}

TEST_F(XmlExportTest, AWholeModelExportLeavesOutHtmlWmlXmlAndEncryptedObjects)
{
    JnLocalMdl* pMdl = m_pApp->pkLocalMdl;
    struct Case {
        JnObjType* pType;
        const char* pszName;
    } cases[] = {{pk_TYPE_HTML, "Left Out Html"},
                 {pk_TYPE_WML, "Left Out Wml"},
                 {pk_TYPE_XML, "Left Out Xml"},
                 {pk_TYPE_ZEncrypted, "Left Out Secret"}};
    for (const Case& c : cases) ASSERT_NE(pMdl->NewObject(c.pszName, c.pType, nullptr), nullptr) << c.pszName;
    // The counter-check: an object made in the same way but of an ordinary type must reach the
    // file, so the others are absent because of their type and not because they are new.
    ASSERT_NE(pMdl->NewObject("Order Note", pk_TYPE_Message, nullptr), nullptr);
    // The objects made above are the test's changes, so the baseline moves past them.
    m_iChanges = pMdl->ChangeCount();
    ScriptedUi ui;
    Answer(ui, m_strOut);
    {
        XMLImpExp engine(nullptr);
        engine.ExportModel();
    }
    EXPECT_EQ(RunXmllint("--noout '" + m_strOut + "'").iExit, 0);
    for (const Case& c : cases)
        EXPECT_EQ(XPath(m_strOut, std::string("count(//Object[@Name='") + c.pszName + "'])"), "0") << c.pszName;
    EXPECT_EQ(XPath(m_strOut, "count(//Object[@Name='Order Note' and @Type='Message'])"), "1");
}

TEST_F(XmlExportTest, AnObjectExportsWithWhatItReachesAndItsScopeFirst)
{
    // A scoped object of the sample: its scope comes with it.
    JnObj* pScoped = nullptr;
    // Takes the first stored object that has a scope and does not come from a library, whatever
    // its type. Triples are passed over.
    for (JnObjType* pType = JnAppMetaData()->Types(); pType && !pScoped; pType = pType->Next())
        if (pType != pk_TYPE_Triple)
            for (JnObj* p = pType->GetFirst(); p && !pScoped; p = pType->GetNext())
                if (p->fIsStored() && p->pobjGetScope() && !p->fIsFromLibrary()) pScoped = p;
    ASSERT_NE(pScoped, nullptr);
    ScriptedUi ui;
    Answer(ui, m_strOut);
    XMLImpExp engine(nullptr);
    engine.ExportObject(pScoped);
    EXPECT_EQ(ui.Pending(), 0);
    // Only the scoped object was handed to the engine, so an entry for its scope shows that the
    // engine added it by itself.
    XMLObjectEntry* pScopeEntry = engine.pkFindEntry(pScoped->pobjGetScope());
    ASSERT_NE(pScopeEntry, nullptr);
    EXPECT_EQ(pScopeEntry->iState, XML_ENTRY_DONE);
    EXPECT_EQ(engine.pkFindEntry(pScoped)->iState, XML_ENTRY_DONE);
    EXPECT_EQ(RunXmllint("--noout '" + m_strOut + "'").iExit, 0);
    char szScope[1024];
    // The name is asked for in the form the file's Name attribute carries, so that it can be
    // searched for there.
    const std::string strScope = pScoped->pobjGetScope()->pszName(szScope, JN_NAME_LIB_MODEL, nullptr, sizeof szScope);
    // The scope once, though an object of another type may share its name.
    const std::string strScopeType = pScoped->pobjGetScope()->pkGetObjType()->pszGetSimpleName();
    EXPECT_EQ(XPath(m_strOut, "count(//Object[@Name='" + strScope + "' and @Type='" + strScopeType + "'])"), "1")
        << strScope << " (" << strScopeType << ") of " << pScoped->pszGetName();
    // At least one object must name this scope; others may share it, so the number is not fixed.
    EXPECT_EQ(XPath(m_strOut, "count(//Object[@ScopeName='" + strScope + "'])") != "0", true);
    EXPECT_EQ(Messages("Unable to export") + Messages("was not exported"), 0);
}

TEST_F(XmlExportTest, EntityTraversalFollowsLeavesOutOrAsksOncePerEntity)
{
    struct Case {
        int iTraversal;
        // The answers to the questions, in order: Yes (1) or No (2), with Apply to all.
        std::vector<std::pair<int, int>> answers;
        // Whether each entity is expected in the file, 1 or 0, which is also the count of its
        // Object elements.
        int fCustomer, fProduct;
        // One warning per relation left out, not per entity. Two relations lead to Customer and
        // one to Product, so refusing Customer gives 2 and refusing both gives 3.
        int iWarnings;
    } cases[] = {
        {kCtlXmlTraverseAll, {}, 1, 1, 0},
        {kCtlXmlTraverseNone, {}, 0, 0, 3},
        // No for Customer: the second relation to it is not asked about.
        {kCtlXmlTraversePrompt, {{2, 0}, {1, 0}}, 0, 1, 2},
        // No with Apply to all: Product is not asked about either.
        {kCtlXmlTraversePrompt, {{2, 1}}, 0, 0, 3},
    };
    // A second relation to Customer, from Order Line.
    JnObj* pOrder = Entity("Order");
    JnObj* pLine = Entity("Order Line");
    ASSERT_TRUE(pOrder && pLine && Entity("Customer") && Entity("Product"));
    JnTriple* pRefers = nullptr;
    // Borrows the verb of a relation the sample already has, so the new triple is of the same
    // kind.
    for (JnTriple* p = pOrder->pkGetTriples(); p; p = p->pkNext())
        if (p->pkGetVerb() == pk_VERB_EntRefersEnt) pRefers = p;
    ASSERT_NE(pRefers, nullptr);
    auto* pSecond = new JnTriple(pLine, pRefers->pkGetVerbAlias(), Entity("Customer"), pLine->pkGetLastTriple(), 1, 0);
    ASSERT_TRUE(pSecond->fIsStored());
    // Taken after the new relation is in place, so that the exports below are measured from there.
    m_iChanges = m_pApp->pkLocalMdl->ChangeCount();
    for (const Case& c : cases) {
        // The store still holds the warnings of earlier cases, so the difference is what counts.
        const int iBefore = Messages("not exported because entity target was not exported");
        const int fPrompt = c.iTraversal == kCtlXmlTraversePrompt;
        // The count box appears only when it is not bypassed. The prompting cases leave it on,
        // which puts it after the questions; the others bypass it.
        ScriptedUi ui;
        Answer(ui, m_strOut, c.iTraversal, fPrompt ? 0 : 1);
        // The questions come in the preparation pass, before the count confirmation.
        for (auto [iAnswer, fApply] : c.answers)
            ui.Dialog(kDlgXmlEntityTraversal, [=](RyDialogDriver& d) {
                EXPECT_EQ(d.Caption(), RyString("XML Export Entity Traversal"));
                d.Press(iAnswer == 1 ? kCtlXmlTraverseYes : kCtlXmlTraverseNo);
                d.Check(kCtlXmlApplyToAll, fApply);
                d.Press(IDOK);
            });
        if (fPrompt) ui.Message("Approximately", IDOK);
        JnContainer<JnObj> objects;
        objects.AddToTail(pOrder);
        objects.AddToTail(pLine);
        {
            XMLImpExp engine(nullptr);
            engine.ExportObjects(objects);
        }
        // A question that was scripted but not asked would still be pending here.
        EXPECT_EQ(ui.Pending(), 0) << c.iTraversal;
        EXPECT_EQ(RunXmllint("--noout '" + m_strOut + "'").iExit, 0);
        EXPECT_EQ(XPath(m_strOut, "count(//Object[@Name='Customer' and @Type='Entity'])"), std::to_string(c.fCustomer))
            << c.iTraversal;
        EXPECT_EQ(XPath(m_strOut, "count(//Object[@Name='Product' and @Type='Entity'])"), std::to_string(c.fProduct))
            << c.iTraversal;
        // The relation must go with its target: a triple to an entity that is not in the file
        // would point at nothing.
        EXPECT_EQ(XPath(m_strOut, "count(//Object[@Name='Order Line']/Triples/Triple[@TargetName='Customer'])"),
                  std::to_string(c.fCustomer))
            << c.iTraversal;
        EXPECT_EQ(Messages("not exported because entity target was not exported") - iBefore, c.iWarnings)
            << c.iTraversal;
    }
    // The model gives the triple back before it closes.
    pLine->RemoveTriple(pSecond);
    Entity("Customer")->RmvFromTargetChain(pSecond);
    delete pSecond;
    m_iChanges = m_pApp->pkLocalMdl->ChangeCount();
}

// Traversal "None" leaves Customer out through Order's relation to it: what the list reaches
// later and Customer scopes (a view, and the functions and panels it scopes) is left out with
// 59822; a list whose one triple is to Customer keeps an empty Triples.
TEST_F(XmlExportTest, AnObjectWhoseScopeIsNotExportedIsLeftOutAndFailedTriplesLeaveTriplesEmpty)
{
    JnObj* pList = Named(pk_TYPE_List, "Order Entry");
    JnObj* pCustomer = Entity("Customer");
    ASSERT_TRUE(Entity("Order") && pList && pCustomer);
    // This list has a single triple, so when that one is left out no other can stand in its
    // Triples element.
    JnObj* pLone = m_pApp->pkLocalMdl->NewObject("Lone List", pk_TYPE_List, nullptr);
    ASSERT_NE(pLone, nullptr);
    auto* pTriple = new JnTriple(pLone, pk_VERB_LstContainsEnt->Alias(), pCustomer, nullptr, 1, 0);
    m_iChanges = m_pApp->pkLocalMdl->ChangeCount();
    ScriptedUi ui;
    Answer(ui, m_strOut, kCtlXmlTraverseNone);
    JnContainer<JnObj> objects;
    // Order goes first, so Customer is already refused by the time the lists are followed.
    for (JnObj* p : {Entity("Order"), pList, pLone}) objects.AddToTail(p);
    {
        XMLImpExp engine(nullptr);
        engine.ExportObjects(objects);
        const XMLObjectEntry* pEntry = engine.pkFindEntry(pCustomer);
        ASSERT_NE(pEntry, nullptr);
        // The two states tell the reasons apart: Customer was left out by the traversal option,
        // while the view below failed because its scope is not in the file.
        EXPECT_EQ(pEntry->iState, XML_ENTRY_EXCLUDED);
        pEntry = engine.pkFindEntry(Named(pk_TYPE_View, "Customer Details"));
        ASSERT_NE(pEntry, nullptr);
        EXPECT_EQ(pEntry->iState, XML_ENTRY_FAILED);
    }
    // Undone after the engine is gone and before the checks, so that an assertion failing further
    // down does not leave the triple in the model.
    pLone->RemoveTriple(pTriple);
    pCustomer->RmvFromTargetChain(pTriple);
    delete pTriple;
    m_iChanges = m_pApp->pkLocalMdl->ChangeCount();
    EXPECT_EQ(ui.Pending(), 0);
    // At least two, since the view in turn scopes objects that are left out for the same reason;
    // the view's own message is then expected exactly once.
    EXPECT_GE(Messages("because its scoping object"), 2);
    EXPECT_EQ(Messages("Unable to export the object 'View: Customer.Customer Details' because its scoping object "
                       "'Entity: Customer' was not exported"),
              1);
    ASSERT_EQ(RunXmllint("--noout '" + m_strOut + "'").iExit, 0);
    EXPECT_EQ(Validate(m_strOut).iExit, 0) << Validate(m_strOut).strOut.substr(0, 2000);
    EXPECT_EQ(XPath(m_strOut, "count(//Object[@Name='Customer' and @Type='Entity'])"), "0");
    EXPECT_EQ(XPath(m_strOut, "count(//Object[@ScopeName='Customer' and @ScopeType='Entity'])"), "0");
    EXPECT_EQ(XPath(m_strOut, "count(//Object[@Name='Order Entry'])"), "1");
    EXPECT_EQ(XPath(m_strOut, "count(//Triple[@TargetName='Customer' and @TargetType='Entity'])"), "0");
    // The element itself is there and has nothing in it, which the declarations must still allow;
    // the validation above covers that.
    EXPECT_EQ(XPath(m_strOut, "count(//Object[@Name='Lone List']/Triples)"), "1");
    EXPECT_EQ(XPath(m_strOut, "count(//Object[@Name='Lone List']/Triples/*)"), "0");
}

TEST_F(XmlExportTest, CancelAtTheCountBoxLeavesTheFileAsItWas)
{
    WriteFileBytes(m_strOut, "old bytes\r\n");
    ScriptedUi ui;
    // The last argument leaves the bypass off, so the engine must stop at the count box before it
    // writes.
    Answer(ui, m_strOut, kCtlXmlTraverseAll, 0);
    ui.Message("Approximately", IDCANCEL);
    {
        XMLImpExp engine(nullptr);
        engine.ExportObject(Entity("Order"));
        // The collecting pass had already run and gone beyond Order itself, so the cancel comes
        // after the count and before the file.
        EXPECT_GT(engine.iGetObjectsCollected(), 1);
    }
    EXPECT_EQ(ui.Pending(), 0);
    // The old content ends in a carriage return and a line feed, so a rewrite that changed line
    // ends would show as well.
    EXPECT_EQ(ReadFileBytes(m_strOut), "old bytes\r\n");
    EXPECT_EQ(Temporaries(), std::vector<std::string>{});
    // Cancel in the export dialog makes no file at all.
    ui.Dialog(kDlgXmlExport, [](RyDialogDriver& d) { d.Press(IDCANCEL); });
    XMLImpExp engine(nullptr);
    engine.ExportModel();
    // This is the name the dialog proposes for this model, where a file would appear if Cancel
    // were taken for OK.
    EXPECT_FALSE(std::filesystem::exists(m_dir.File("ORDERS.xml")));
}

TEST_F(XmlExportTest, CancelInTheProgressDialogEndsTheExportAndLeavesTheFileAsItWas)
{
    struct Case {
        // Both keys are expected to cancel: Escape, and Return.
        Qt::Key eKey;
    } cases[] = {{Qt::Key_Escape}, {Qt::Key_Return}};
    for (const Case& c : cases) {
        WriteFileBytes(m_strOut, "old bytes");
        ScriptedUi ui;
        Answer(ui, m_strOut);
        int iProcessed = -1, iCollected = 0;
        {
            XMLImpExp engine(nullptr);
            JnContainer<JnObj> objects;
            objects.AddToTail(Entity("Order"));
            objects.AddToTail(Entity("Customer"));
            // The key is sent to this plain object and not to the progress dialog, yet the dialog
            // is expected to be cancelled by it.
            QObject target;
            TickingClock clock(&target, c.eKey);
            m_pApp->pkClock = &clock;
            engine.ExportObjects(objects);
            // The program's own clock goes back before the first assertion that can leave the
            // test, because the ticking clock dies with this block and the program would keep a
            // pointer to it.
            m_pApp->pkClock = &m_clock;
            iProcessed = engine.iGetObjectsProcessed();
            iCollected = engine.iGetObjectsCollected();
            ASSERT_NE(engine.pkGetProgress(), nullptr);
            ASSERT_NE(engine.pkGetProgress()->pkGetDialog(), nullptr);
            EXPECT_TRUE(engine.pkGetProgress()->pkGetDialog()->fIsCancelled());
            EXPECT_EQ(engine.pkGetProgress()->pkGetDialog()->GetLine(1), RyString("Cancelling XML Export"));
        }
        EXPECT_EQ(ui.Pending(), 0);
        // Fewer processed than collected shows that the export stopped part of the way and did not
        // merely report a cancel at the end.
        EXPECT_LT(iProcessed, iCollected);
        EXPECT_EQ(ReadFileBytes(m_strOut), "old bytes");
        EXPECT_EQ(Temporaries(), std::vector<std::string>{});
        // The closing summary belongs to a finished export, so a cancelled one must not log it.
        EXPECT_EQ(Messages("The export has processed"), 0);
    }
}

TEST_F(XmlExportTest, AScopeChainThatLoopsLeavesItsObjectsOutWithoutACrash)
{
    JnObj* pStatus = Named(pk_TYPE_Field, "Order Status");
    ASSERT_NE(pStatus, nullptr);
    JnObj* pOpen = nullptr;
    // Takes the first object that the field scopes.
    for (JnObjectChain* p = pStatus->pkGetScopedChain(); p && !pOpen; p = p->pkGetNext()) pOpen = p->pkGetObj();
    ASSERT_NE(pOpen, nullptr);
    // The field now has as its scope an object that it scopes itself, so following scopes upwards
    // from either one never comes to an end.
    pStatus->SetScopingObj(pOpen);
    m_iChanges = m_pApp->pkLocalMdl->ChangeCount();
    {
        ScriptedUi ui;
        Answer(ui, m_strOut);
        XMLImpExp engine(nullptr);
        // The model counts neither the objects of the loop as stored nor the triples to them
        // as visible: the export leaves them out.
        engine.ExportModel();
        // There is no entry at all, not one marked as failed: the two objects were never
        // collected.
        EXPECT_EQ(engine.pkFindEntry(pStatus), nullptr);
        EXPECT_EQ(engine.pkFindEntry(pOpen), nullptr);
        EXPECT_GT(engine.iGetObjectsProcessed(), 100);
    }
    // The loop is opened again before the model is closed, and the baseline then covers both
    // changes of scope.
    pStatus->SetScopingObj(nullptr);
    m_iChanges = m_pApp->pkLocalMdl->ChangeCount();
    EXPECT_EQ(RunXmllint("--noout '" + m_strOut + "'").iExit, 0);
    // The search is for a part of the name, so it also catches objects whose names contain the
    // field's.
    EXPECT_EQ(XPath(m_strOut, "count(//Object[contains(@Name,'Order Status')])"), "0");
    EXPECT_EQ(XPath(m_strOut, "count(//Triple[contains(@TargetName,'Order Status')])"), "0");
    // The rest of the model must still be there: one object outside the loop stands for it.
    EXPECT_EQ(XPath(m_strOut, "count(//Object[@Type='System' and @Name='Character'])"), "1");
}

TEST_F(XmlExportTest, BadInputIsLoggedAndLeftOutAndTheFileStaysWhole)
{
    // A name the file cannot carry: the object is left out, the file stays well-formed.
    JnObj* pCustomer = Entity("Customer");
    ASSERT_NE(pCustomer, nullptr);
    std::memcpy(pCustomer->pszGetName(), "Cus\x01tomer", 9);
    {
        ScriptedUi ui;
        Answer(ui, m_strOut);
        XMLImpExp engine(nullptr);
        engine.ExportModel();
    }
    std::memcpy(pCustomer->pszGetName(), "Customer", 9);
    // The attribute may be refused more than once, so the lower bound is checked here; the object
    // itself is reported once.
    EXPECT_GE(Messages("Attribute 'Name' value 'Cus"), 1);
    EXPECT_EQ(Messages("Unable to export the object 'Entity: Cus"), 1);
    EXPECT_EQ(RunXmllint("--noout '" + m_strOut + "'").iExit, 0);
    EXPECT_EQ(Validate(m_strOut).iExit, 0);
    EXPECT_EQ(XPath(m_strOut, "count(//Object[@Type='Entity' and starts-with(@Name,'Cus')])"), "0");

    // A folder that cannot be written: no file.
    {
        ScriptedUi ui;
        Answer(ui, m_dir.File("no/such/folder/out.xml"));
        XMLImpExp engine(nullptr);
        engine.ExportObject(Entity("Order"));
    }
    // The name typed already ends in .xml, so the extension must not be added a second time.
    EXPECT_EQ(Messages(("The file '" + m_dir.File("no/such/folder/out.xml.xml")).c_str()), 0);
    EXPECT_EQ(Messages(("The file '" + m_dir.File("no/such/folder/out.xml") + "'").c_str()), 1);
    // The export reports the folder and does not create it.
    EXPECT_FALSE(std::filesystem::exists(m_dir.File("no/such/folder")));

    // A file system that fails while the file is joined: the old file as it was, no
    // temporary left.
    struct Case {
        TestFileSystem::Op eOp;
        // The operation on the file being written that fails: its count among those of
        // its kind (1 the first).
        int iNth;
    } cases[] = {{TestFileSystem::OP_WRITE, 1},
                 {TestFileSystem::OP_WRITE, 3},
                 {TestFileSystem::OP_SYNC, 1},
                 {TestFileSystem::OP_CLOSE, 2},
                 {TestFileSystem::OP_RENAME, 1}};
    for (const Case& c : cases) {
        // A first run finds the step; the second fails it.
        int iStep = -1;
        {
            // This file system lets the export succeed and records its steps. The path is compared
            // because the export writes other files too, and the counter goes up only after kind
            // and path have both matched.
            TestFileSystem probe;
            ScriptedUi ui;
            Answer(ui, m_strOut);
            XMLImpExp engine(nullptr, &probe);
            engine.ExportObject(Entity("Order"));
            int iSeen = 0;
            for (size_t i = 0; i < probe.Steps().size() && iStep < 0; ++i)
                if (probe.Steps()[i].eOp == c.eOp && probe.Steps()[i].strPath.find("/.out.xml.") != std::string::npos &&
                    ++iSeen == c.iNth)
                    iStep = static_cast<int>(i);
        }
        // Without a matching step there is nothing to fail, and the second run would succeed.
        ASSERT_GE(iStep, 0) << TestFileSystem::OpName(c.eOp);
        // Written after the probing run, which replaced the file with a good export.
        WriteFileBytes(m_strOut, "old bytes");
        const int iBefore = Messages("Unable to save XML document");
        TestFileSystem fs;
        // The step is a position in the whole sequence of operations. It hits the same operation
        // because the second run exports the same object with the same answers.
        fs.FailAt(iStep);
        {
            ScriptedUi ui;
            Answer(ui, m_strOut);
            XMLImpExp engine(nullptr, &fs);
            engine.ExportObject(Entity("Order"));
        }
        EXPECT_EQ(Messages("Unable to save XML document") - iBefore, 1) << TestFileSystem::OpName(c.eOp);
        EXPECT_EQ(ReadFileBytes(m_strOut), "old bytes") << TestFileSystem::OpName(c.eOp);
        // The failed export must clean up after itself even when the failing step is the closing
        // or the renaming of that very file.
        EXPECT_EQ(Temporaries(), std::vector<std::string>{}) << TestFileSystem::OpName(c.eOp);
    }
}

TEST_F(XmlExportTest, LibraryObjectsAreBareUnderTheirLibraryListedOnce)
{
    JnLocalMdl* pMdl = m_pApp->pkLocalMdl;
    // One above the group model's own number, so the library cannot be taken for the open model.
    const int idLibrary = pMdl->iGetGrpMdlId() + 1;
    pMdl->AddModel(idLibrary, "LIBMODEL", 1);
    JnContainer<JnObj> objects;
    for (int i = 1; i <= 3; ++i) {
        JnObjRecord record;
        record.SetTypeId(pk_TYPE_List->iGetId());
        record.SetName(("Shared " + std::to_string(i)).c_str());
        // The high byte of the surrogate carries the library's number and the rest tells the
        // objects apart: 3, 4 and 5 for the three. This is what the check for a library object
        // below relies on.
        record.surSetSurrogate(SetHighByte(i + 2, static_cast<unsigned char>(idLibrary)));
        record.SetStored(1);
        JnObj* pShared = pMdl->LoadObj(pk_TYPE_List, record);
        ASSERT_NE(pShared, nullptr);
        pShared->Connect();
        ASSERT_TRUE(pShared->fIsFromLibrary());
        objects.AddToTail(pShared);
    }
    // An ordinary object in the same list, to show that only the library objects are written bare.
    objects.AddToTail(Entity("Product"));
    m_iChanges = pMdl->ChangeCount();
    {
        ScriptedUi ui;
        Answer(ui, m_strOut);
        XMLImpExp engine(nullptr);
        engine.ExportObjects(objects);
        // Three objects share the library, and it is entered once.
        EXPECT_EQ(engine.rkGetLibraries().iCount(), 1);
    }
    ASSERT_EQ(RunXmllint("--noout '" + m_strOut + "'").iExit, 0);
    EXPECT_EQ(Validate(m_strOut).iExit, 0) << Validate(m_strOut).strOut.substr(0, 2000);
    EXPECT_EQ(XPath(m_strOut, "count(/Model/Libraries/Library)"), "1");
    EXPECT_EQ(XPath(m_strOut, "string(/Model/Libraries/Library/@Name)"), "LIBMODEL");
    EXPECT_EQ(XPath(m_strOut, "string(/Model/Libraries/Library/@GroupModelID)"), std::to_string(idLibrary));
    EXPECT_EQ(XPath(m_strOut, "count(//Object[starts-with(@Name,'LIBMODEL/Shared ')])"), "3");
    // Counts child elements of any kind, so properties would be caught as well as triples.
    EXPECT_EQ(XPath(m_strOut, "count(//Object[starts-with(@Name,'LIBMODEL/')]/*)"), "0");
    EXPECT_EQ(XPath(m_strOut, "count(//Object[@Name='Product']/Triples/Triple)") != "0", true);

    // A whole-model export writes a library object bare too, leaving out its triples.
    JnObj* pShared = objects.PeekHead();
    // The library object is given a triple of its own, so that there is something to leave out;
    // without it the check for bare elements would pass for nothing.
    auto* pTriple = new JnTriple(pShared, pk_VERB_LstContainsEnt->Alias(), Entity("Product"), nullptr, 1, 0);
    m_iChanges = pMdl->ChangeCount();
    {
        ScriptedUi ui;
        Answer(ui, m_strOut);
        XMLImpExp engine(nullptr);
        engine.ExportModel();
        EXPECT_EQ(ui.Pending(), 0);
    }
    // As in the tests above, the triple leaves both its source and its target before it is
    // deleted.
    pShared->RemoveTriple(pTriple);
    Entity("Product")->RmvFromTargetChain(pTriple);
    delete pTriple;
    m_iChanges = pMdl->ChangeCount();
    ASSERT_EQ(RunXmllint("--noout '" + m_strOut + "'").iExit, 0);
    EXPECT_EQ(XPath(m_strOut, "count(//Object[starts-with(@Name,'LIBMODEL/Shared ')])"), "3");
    EXPECT_EQ(XPath(m_strOut, "count(//Object[starts-with(@Name,'LIBMODEL/')]/*)"), "0");
    EXPECT_EQ(XPath(m_strOut, "count(//Triple[starts-with(@Name,'LIBMODEL/')])"), "0");

    // Read back, the library objects are found in the model, not made; one the model lacks
    // is reported.
    const std::string strText = ReadFileBytes(m_strOut);
    std::string strMissing = strText;
    // Both names are 17 characters long, so one replaces the other in place and the rest of the
    // file is untouched. The model holds Shared 1 to 3 and no Shared 9.
    strMissing.replace(strMissing.find("LIBMODEL/Shared 3"), 17, "LIBMODEL/Shared 9");
    struct Case {
        std::string strText;
        int iNotFound;
    } cases[] = {{strText, 0}, {strMissing, 1}};
    for (const Case& c : cases) {
        WriteFileBytes(m_dir.File("back.xml"), c.strText);
        ScriptedUi ui;
        ui.Dialog(kDlgXmlImport, [&](RyDialogDriver& d) {
            d.Type(kCtlXmlFileName, m_dir.File("back.xml").c_str());
            // Objects already in the model are to be kept as they are; TearDown still expects an
            // unchanged model after both imports.
            d.Press(kCtlXmlDupRetain);
            d.Press(IDOK);
        });
        const int iBefore = Messages("Import library object");
        XMLImpExp engine(nullptr);
        engine.ImportModel();
        EXPECT_EQ(ui.Pending(), 0);
        EXPECT_EQ(Messages("Import library object") - iBefore, c.iNotFound);
        int iFound = 0;
        for (const XMLObjectEntry* p = engine.rkGetObjects().pkHead(); p; p = p->m_pNext)
            if (p->fLibrary && p->iState == XML_ENTRY_DONE && p->pObj->fIsFromLibrary()) ++iFound;
        // A found entry is done and points at an object of the library: 3 for the file as
        // exported, 2 when one name is unknown.
        EXPECT_EQ(iFound, 3 - c.iNotFound);
    }
}
