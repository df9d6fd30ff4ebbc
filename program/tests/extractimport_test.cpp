// The host model extract import on a model opened by the program's frame: extracts are
// written byte by byte here, run through the progress dialog, and judged by the model,
// the message store, the message file and the named events.
#include "program/import/jnextractimport.h"
#include "program/import/jnimportdlgs.h"
#include "program/import/jnimportmodel.h"
#include "program/tests/extractfixture.h"
#include "program/main/jnwinmdi.h"
#include "program/tests/programfixture.h"

#include "platform/rygui/rymenu.h"
#include "platform/ryutil/rydefault.h"
#include "platform/ryutil/rynamedevent.h"
#include "platform/ryutil/ryresource.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"
#include "repository/object/jntriple.h"
#include "repository/property/jnloadprop.h"
#include "resources/ids/ui/import.h"
#include "resources/ids/ui/mainframe.h"
#include "testsupport/scriptedui.h"
#include "testsupport/tempdir.h"

#include <QWidget>

#include <gtest/gtest.h>

#include <semaphore.h>

#include <fcntl.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace fs = std::filesystem;

TEST_F(ExtractImportTest, TheHeaderDecidesWhetherTheRunStarts)
{
    // Status 2 is a run that completed without errors and 1 one that had errors or never started.
    // The refused headers give 1 with an error count of 0, so the error count alone does not tell
    // whether a run took place.
    struct Case {
        const char* pszWhat;
        std::string strBytes;
        int iStatus;
        const char* pszMessage;
        int fStarted;
    } cases[] = {
        {"lower-case tag and mode", "rcdcnt<1><721><X><><><><><><><*win><><><><><N>\n", 2, nullptr, 1},
        {"version All", Header("1", "All"), 2, nullptr, 1},
        {"an older version", Header("1", "700"), 2, nullptr, 1},
        {"a newer version", Header("1", "800"), 1, "IMPORT10028", 0},
        {"terminal mode", Header("1", "721", "*5250"), 2, nullptr, 1},
        {"another panel mode", Header("1", "721", "*GUI"), 1, "IMPORT10062", 0},
        {"no header", Obj("Customer", 3, 1), 1, "IMPORT10001", 0},
        {"an empty file", "", 1, nullptr, 0},
        {"the header's field 15 missing", "RCDCNT<1><721><X><><><><><><><*WIN><><><><>\n", 2, nullptr, 1},
    };
    // The mode is field 10 and the last field is 15, which may be missing. Version 700 is taken
    // and 800 is not: a file may be older than the importer but not newer, and "All" passes as
    // well.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszWhat);
        // The message store keeps what earlier cases logged, so each count is taken before the run
        // and the difference is judged.
        const int iStarted = Messages("IMPORT10016");
        const int iCompleted = Messages("IMPORT10105");
        const int iMessage = c.pszMessage ? Messages(c.pszMessage) : 0;
        JnExtractImport& run = Run(c.strBytes);
        EXPECT_EQ(run.iGetStatus(), c.iStatus);
        EXPECT_EQ(run.iGetErrors(), 0);
        // The start and completion messages come as a pair: a header that is refused logs neither.
        EXPECT_EQ(Messages("IMPORT10016") - iStarted, c.fStarted);
        EXPECT_EQ(Messages("IMPORT10105") - iCompleted, c.fStarted);
        if (c.pszMessage) {
            EXPECT_EQ(Messages(c.pszMessage) - iMessage, 1);
        }
        // The run is ended before the next case. The reference to it above is dead from here on.
        End();
    }
}

TEST_F(ExtractImportTest, WindowsModeTakesItsSettingsAndWritesTheMissingOnes)
{
    // One setting is given and the others are left out, so the run has to mix the given 10 with
    // its own values of 24, 32 and 0.
    SetDefault("Import", "WinColMultiplier", 10);
    JnExtractImport& run = Run(Header("1"));
    EXPECT_EQ(run.fGetWindowsMode(), 1);
    EXPECT_EQ(run.iGetColMultiplier(), 10);
    EXPECT_EQ(run.iGetRowMultiplier(), 24);
    EXPECT_EQ(run.iGetColAdd(), 32);
    EXPECT_EQ(run.iGetRowAdd(), 0);
    // The fallback of -1 is not a value the run would use, so reading 24 proves that the run wrote
    // the missing key.
    EXPECT_EQ(GetDefault("Import", "WinRowMultiplier", -1), 24);
    EXPECT_EQ(GetDefault("Import", "WinColAdd", -1), 32);
    // Run destroys the previous import object, so the first reference must not be used after this
    // line.
    JnExtractImport& terminal = Run(Header("1", "721", "*5250"));
    EXPECT_EQ(terminal.fGetWindowsMode(), 0);
    // Terminal mode takes a multiplier of 1 and nothing to add, although the stored Windows
    // multiplier is still 10.
    EXPECT_EQ(terminal.iGetColMultiplier(), 1);
    EXPECT_EQ(terminal.iGetColAdd(), 0);
}

TEST_F(ExtractImportTest, RecordsAreDispatchedByTagAndUnknownOnesCounted)
{
    // A line that starts with a blank is passed over even when a tag follows, so " OBJ<x>" does
    // not become an object with missing fields. Of the severities only E raises the error count,
    // in either case of the letter; S logs its own message without counting, and an unknown letter
    // is logged as information.
    struct Case {
        const char* pszWhat;
        std::string strRecords;
        int iErrors;
        const char* pszMessage;
    } cases[] = {
        {"an unknown tag", "XYZ<1>\r\n", 1, "IMPORT10027"},
        {"a blank line and an empty one", " OBJ<x>\r\n\r\n", 0, nullptr},
        {"tags without regard to case", "obj<Kunde><3><5><0><N><N><O>\r\nerror<note><i>\r\n", 0, nullptr},
        {"ignored families", "FUNCTION<a>\r\nFNCLNKDATA<b>\r\nOBJLINK<c>\r\n", 0, nullptr},
        {"a missing field after the header", "NARHDR<\r\n", 1, "IMPORT10060"},
        {"severity e counts", "ERROR<bad><e>\r\n", 1, "IMPORT10019"},
        {"severity W does not", "MSG<careful><W>\r\n", 0, "IMPORT10021"},
        {"severity S", "MSG<stop><S>\r\n", 0, "IMPORT10022"},
        {"another severity is information", "MSG<fyi><Q>\r\n", 0, "IMPORT10020"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszWhat);
        const int iBefore = c.pszMessage ? Messages(c.pszMessage) : 0;
        JnExtractImport& run = Run(Header() + c.strRecords);
        EXPECT_EQ(run.iGetErrors(), c.iErrors);
        // A single counted error turns the status from 2 to 1; warnings and stop messages leave it
        // at 2.
        EXPECT_EQ(run.iGetStatus(), c.iErrors ? 1 : 2);
        if (c.pszMessage) {
            EXPECT_EQ(Messages(c.pszMessage) - iBefore, 1);
        }
        End();
    }
}

TEST_F(ExtractImportTest, ContinuedStatementsJoinTheirLines)
{
    // Not joined, the second line would be an unknown record.
    JnExtractImport& run = Run(Header() + "SET<1><2><3><+><Local.Total = Loc\r\nXX<a><b><c>< ><al.Sum + 1>\r\n");
    EXPECT_EQ(run.iGetErrors(), 0);
    // Lines are counted, not statements: the header is one and the two lines of the SET are two
    // more.
    EXPECT_EQ(run.iGetRecordsRead(), 3);
    // A file that ends before the continuation drops the record, says it was cut, and ends.
    const int iCut = Messages("IMPORT10060");
    JnExtractImport& cut = Run(Header() + "CAST<1><2><3><+><half\r\n");
    EXPECT_EQ(cut.iGetErrors(), 1);
    EXPECT_EQ(Messages("IMPORT10060") - iCut, 1);
    // The header and the one line of the CAST. The continuation that never came is not counted.
    EXPECT_EQ(cut.iGetRecordsRead(), 2);
    EXPECT_EQ(cut.iGetStatus(), 1);
}

TEST_F(ExtractImportTest, CancelIsSeenAtMultiplesOfTenRecordsOnly)
{
    // The header is record 1, so 8 objects end at record 9 and the cancel is never looked at. With
    // 9 objects the last one is record 10: the cancel is seen there before the record is
    // processed, which leaves 8 objects. With 25 it stops at the same place.
    struct Case {
        int iRecords;
        int iStatus;
        int iObjects;
    } cases[] = {{8, 2, 8}, {9, 0, 8}, {25, 0, 8}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.iRecords);
        std::string strBytes = Header("100");
        // The names carry the number of the case, since the model is kept between cases. With
        // equal names a later run would find the objects of the earlier one and create none.
        for (int i = 1; i <= c.iRecords; ++i)
            strBytes += Obj(("Cancel" + std::to_string(c.iRecords) + "x" + std::to_string(i)).c_str(), 3, i);
        const int iCancelled = Messages("IMPORT10106");
        // The whole import runs inside the constructor of the run object, so the cancel has to be
        // set on the dialog before that. It is then pending from the first record on.
        JnExtractImport& run = Run(strBytes, [](JnImportProgressDlg& dlg) {
            // Twice is once.
            dlg.Cancelled();
            dlg.Cancelled();
        });
        // Status 0 stands for a cancelled run, and the message for it is logged once although
        // Cancel was pressed twice.
        EXPECT_EQ(run.iGetStatus(), c.iStatus);
        EXPECT_EQ(run.iGetObjectsCreated(), c.iObjects);
        EXPECT_EQ(Messages("IMPORT10106") - iCancelled, c.iStatus == 0 ? 1 : 0);
        End();
    }
}

TEST_F(ExtractImportTest, TheProgressCountsAndAHeaderWithoutACountWaitsForTheEnd)
{
    // A count of 0 gives nothing to divide by. The 12 objects take the file past its tenth record,
    // so the run goes through such a point without a known total.
    std::string strBytes = Header("0");
    for (int i = 1; i <= 12; ++i) strBytes += Obj(("Count" + std::to_string(i)).c_str(), 3, i);
    JnExtractImport& run = Run(strBytes);
    int iObjects = 0, iTriples = 0, iValues = 0, iPercent = 0, iErrors = 0;
    // The counts are read from the dialog, which lives until End or the next Run. After End the
    // pointer would be null.
    m_pDialog->GetCounts(iObjects, iTriples, iValues, iPercent, iErrors);
    EXPECT_EQ(iObjects, 12);
    EXPECT_EQ(iPercent, 100);
    EXPECT_EQ(run.iGetStatus(), 2);
    // The header announces 4 records and the file holds a single object. Going by the header the
    // percentage would stop short of 100.
    JnExtractImport& half = Run(Header("4") + Obj("Half", 3, 1));
    EXPECT_EQ(half.iGetStatus(), 2);
    m_pDialog->GetCounts(iObjects, iTriples, iValues, iPercent, iErrors);
    EXPECT_EQ(iPercent, 100) << "a completed run has read the file";
}

TEST_F(ExtractImportTest, TheEndSavesAndWritesTheMessageFileAsAutoSaveSays)
{
    const std::string strMsg = m_dir.File("extract.MSG");
    // With AutoSave 0 a clean run writes no message file and a run with errors does; neither
    // saves. A missing key acts as 1: message file and save. With 1 and an unchanged model the
    // message file is written, but there is nothing to save.
    struct Case {
        const char* pszWhat;
        int iAutoSave; // -2: the key missing
        std::string strRecords;
        int fMessageFile;
        int fSaved;
    } cases[] = {
        {"AutoSave 0, clean", 0, Obj("SaveA", 3, 1), 0, 0},
        {"AutoSave 0, with errors", 0, Obj("SaveB", 3, 2) + "XYZ<>\r\n", 1, 0},
        {"the key missing", -2, Obj("SaveC", 3, 3), 1, 1},
        {"AutoSave 1, nothing changed", 1, "", 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszWhat);
        // A message file left by the case before would pass for one written by this run.
        fs::remove(strMsg);
        if (c.iAutoSave == -2)
            SetDefault("Import", "AutoSave", "");
        else
            SetDefault("Import", "AutoSave", c.iAutoSave);
        // The model is saved and its change mark cleared first, so that a later save can come only
        // from what this run changed. The last case, which expects no save, depends on it.
        frame().SaveLocalMDL(0, 0);
        m_pApp->pkLocalMdl->ClearChanged();
        const int iSaved = Messages("IMPORT10117");
        Run(Header() + c.strRecords);
        // The message file and the save belong to the end of the run object, so they are judged
        // after End and not after Run.
        End();
        EXPECT_EQ(fs::exists(strMsg), c.fMessageFile != 0);
        EXPECT_EQ(Messages("IMPORT10117") - iSaved, c.fSaved);
        if (c.iAutoSave == -2) {
            // A missing key is not only treated as 1 but written back as 1.
            EXPECT_EQ(GetDefault("Import", "AutoSave", -1), 1);
            // The message file holds the run's messages, the save's among them.
            EXPECT_NE(ReadFileBytes(strMsg).find("10117"), std::string::npos);
        }
        if (c.fSaved) {
            EXPECT_FALSE(m_pApp->pkLocalMdl->fHasBeenChanged());
        }
    }
}

TEST_F(ExtractImportTest, TheEndIsSignalledToTheEventsThatExist)
{
    std::vector<sem_t*> sems;
    for (const char* pszName : kImportEventNames) {
        const std::string strName = RyNamedEvent::SemaphoreName(pszName);
        // A semaphore outlives the process that made it. One left by a broken run is removed
        // first, because O_EXCL would make sem_open fail on it.
        sem_unlink(strName.c_str());
        sem_t* p = sem_open(strName.c_str(), O_CREAT | O_EXCL, 0600, 0);
        ASSERT_NE(p, SEM_FAILED) << pszName;
        // A count left from before is taken away at the start.
        sem_post(p);
        sems.push_back(p);
    }
    // Exactly one event is set per run: index 2 for a clean end, 1 for errors or a file that does
    // not start, 0 for a cancel. These are the same numbers as the status. The cancelled case has
    // 12 records after its header, enough to reach the tenth, where a cancel is seen.
    struct Case {
        const char* pszWhat;
        std::string strBytes;
        int fCancel;
        int iEvent;
    } cases[] = {
        {"clean", Header() + Obj("Evt1", 3, 1), 0, 2},
        {"with errors", Header() + "XYZ<>\r\n", 0, 1},
        {"an empty file", "", 0, 1},
        {"cancelled", Header() + Repeat("MSG<a><I>\r\n", 12), 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszWhat);
        Run(c.strBytes, [&](JnImportProgressDlg& dlg) {
            if (c.fCancel) dlg.Cancelled();
        });
        End();
        for (int i = 0; i < 3; ++i) {
            // With -1 to begin with, a failing sem_getvalue cannot pass for a count of 0.
            int iValue = -1;
            sem_getvalue(sems[static_cast<size_t>(i)], &iValue);
            // Each count is 1 or 0 and never 2: in the first case the extra post made above has to
            // be cleared by the run, or the event for a clean end would stand at 2.
            EXPECT_EQ(iValue, i == c.iEvent ? 1 : 0) << kImportEventNames[i];
            // The counts are drained without blocking, so the next case starts from 0.
            while (sem_trywait(sems[static_cast<size_t>(i)]) == 0) {
            }
        }
    }
    // The names are removed, not just closed, so that the run below meets a system without the
    // events.
    for (size_t i = 0; i < sems.size(); ++i) {
        sem_close(sems[i]);
        sem_unlink(RyNamedEvent::SemaphoreName(kImportEventNames[i]).c_str());
    }
    // Without them a run is the same.
    EXPECT_EQ(Run(Header() + Obj("Evt2", 3, 2)).iGetStatus(), 2);
    RyNamedEvent none;
    // An event is opened and never made by fOpen, so a name that does not exist fails, and fSet
    // fails with nothing open. A name with a slash inside is refused as well.
    EXPECT_FALSE(none.fOpen(kImportEventNames[0]));
    EXPECT_FALSE(none.fSet());
    EXPECT_FALSE(none.fOpen("a/b"));
}

TEST_F(ExtractImportTest, ObjectsAndTriplesFollowTheNumberMap)
{
    // Two records of one number: the later is found. A triple whose target comes later is
    // made in the second pass without a word; one without a number is reported and not
    // retried.
    JnExtractImport& run =
        Run(Header() + Obj("First", 3, 7) + Obj("Second", 3, 7) + Trp(7, 23, 8, 500) + Trp(7, 23, 9, 0) +
            Obj("Amount", 15, 8) + Obj("Late", 15, 9) + "NARHDR<7>\r\nNARDTL<about the >\r\nNARDTL<second>\r\n");
    JnObj* pFirst = Stored(pk_TYPE_Entity, "First");
    JnObj* pSecond = Stored(pk_TYPE_Entity, "Second");
    ASSERT_NE(pFirst, nullptr);
    ASSERT_NE(pSecond, nullptr);
    EXPECT_EQ(run.pkObjectOf(7), pSecond);
    // The two pieces are joined with nothing between them; the blank between the words is the one
    // that ends the first piece.
    EXPECT_EQ(Text(pSecond, LP_NARRATIVE), "about the second");
    EXPECT_EQ(Text(pFirst, LP_NARRATIVE), "");
    EXPECT_EQ(Triples(pSecond), 1);
    EXPECT_EQ(run.iGetTriplesCreated(), 1);
    // The waiting triple was made, so none is left over, and the one error is the triple without a
    // number.
    EXPECT_EQ(run.iGetDeferred(), 0);
    EXPECT_EQ(run.iGetErrors(), 1);
    EXPECT_EQ(Messages("IMPORT10010"), 1);
    EXPECT_EQ(run.iGetObjectsCreated(), 4);
}

TEST_F(ExtractImportTest, OverlayOptionsDecideWhatAnExistingObjectKeeps)
{
    // K under a scope the run made counts as O: the triples of later records are made.
    JnExtractImport& run = Run(Header() + Obj("Buyer", 3, 1) + Obj("Limit", 15, 2, 1) + Obj("Limit", 15, 3, 1, "K") +
                               Obj("Limit Label", 18, 4) + Trp(3, 14, 4, 0) + Obj("Buyer", 3, 5, 0, "K") +
                               Obj("Other", 3, 6) + Trp(5, 5, 6, 0) + Obj("Buyer", 3, 10, 0, "Z"));
    JnObj* pBuyer = Stored(pk_TYPE_Entity, "Buyer");
    ASSERT_NE(pBuyer, nullptr);
    EXPECT_EQ(run.cOptionOf(3), 'O');
    EXPECT_EQ(Triples(run.pkObjectOf(3)), 1);
    EXPECT_EQ(run.cOptionOf(5), 'K');
    EXPECT_EQ(Triples(pBuyer), 0) << "a kept object's triples are not made";
    // Z is no known option. It is taken as K, the one that changes nothing, with a message but
    // without an error.
    EXPECT_EQ(run.cOptionOf(10), 'K');
    EXPECT_EQ(Messages("IMPORT10059"), 1);
    EXPECT_EQ(run.iGetErrors(), 0);
}

namespace {
// The targets of the object's stored triples, by name.
std::vector<std::string> Targets(JnObj* pSource)
{
    std::vector<std::string> out;
    // A null source gives an empty list. Triples that are not stored are left out, so one that has
    // been deleted but is still in the chain does not count.
    for (JnTriple* p = pSource ? pSource->pkGetTriples() : nullptr; p; p = p->pkNext())
        if (p->fIsStored() && p->pobjGetTarget()) out.push_back(p->pobjGetTarget()->pszGetName());
    // The order of triples in the model is not what is tested. Sorted, the list can be compared
    // with the expected names, which are written in alphabetical order.
    std::sort(out.begin(), out.end());
    return out;
}
} // namespace

// Each overlay option on an object the model has, Customer with its narrative "Kept" and its
// triple to Old Field: which of its stored triples stay, which of the file's are made (verb 23
// is listed by a VERB record, verb 5 is not), and whose narrative it ends with.
TEST_F(ExtractImportTest, EachOverlayOptionGivesTheExistingObjectItsTriplesAndNarrative)
{
    // This extract is run again at the start of each case. Its option O replaces what the case
    // before left on Customer, so each case starts from the same triple and narrative; the
    // assertions below make sure of it.
    const std::string strBefore =
        Header() + Obj("Customer", 3, 1) + Obj("Old Field", 15, 2) + Trp(1, 23, 2, 0) + "NARHDR<1>\r\nNARDTL<Kept>\r\n";
    // K keeps everything and L takes only the narrative. O takes the file's triples and narrative,
    // T its triples alone. F adds to what is there, but only triples of a listed verb: New Field
    // comes in by verb 23, while Other, by verb 5, does not. O and T make the triple of verb 5
    // too, so the list matters to F alone.
    struct Case {
        const char* pszOption;
        std::vector<std::string> targets;
        const char* pszNarrative;
    } cases[] = {
        {"K", {"Old Field"}, "Kept"},
        {"L", {"Old Field"}, "From the file"},
        {"O", {"New Field", "Other"}, "From the file"},
        {"T", {"New Field", "Other"}, "Kept"},
        {"F", {"New Field", "Old Field"}, "Kept"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszOption);
        ASSERT_EQ(Run(strBefore).iGetErrors(), 0);
        End();
        JnObj* pCustomer = Stored(pk_TYPE_Entity, "Customer");
        ASSERT_NE(pCustomer, nullptr);
        ASSERT_EQ(Targets(pCustomer), std::vector<std::string>{"Old Field"});
        ASSERT_EQ(Text(pCustomer, LP_NARRATIVE), "Kept");
        JnExtractImport& run =
            Run(Header() + "VERB<23>\r\n" + Obj("Customer", 3, 1, 0, c.pszOption) + Obj("New Field", 15, 3) +
                Obj("Other", 3, 4) + Trp(1, 23, 3, 0) + Trp(1, 5, 4, 0) + "NARHDR<1>\r\nNARDTL<From the file>\r\n");
        EXPECT_EQ(run.iGetErrors(), 0);
        // The pointer stays valid across the runs because the model owns the object, so equality
        // shows that the same object was overlaid.
        EXPECT_EQ(run.pkObjectOf(1), pCustomer) << "the model's object is found, not made";
        End();
        EXPECT_EQ(Targets(pCustomer), c.targets);
        EXPECT_EQ(Text(pCustomer, LP_NARRATIVE), c.pszNarrative);
    }
}

// A record holding a control byte other than tab is refused whole, with its line, the byte and
// its column: nothing is found, matched, made or overlaid from it. The model's Customer keeps
// the narrative the file's records after it would have replaced.
TEST_F(ExtractImportTest, ARecordWithAControlByteIsRefusedWholeNamingItsLine)
{
    using namespace std::string_literals;
    ASSERT_EQ(Run(Header() + Obj("Customer", 3, 1, 0, "L") + "NARHDR<1>\r\nNARDTL<Kept>\r\n").iGetErrors(), 0);
    End();
    JnObj* pCustomer = Stored(pk_TYPE_Entity, "Customer");
    ASSERT_NE(pCustomer, nullptr);
    const std::string strAfter = "NARHDR<1>\r\nNARDTL<Replaced>\r\n";
    // The suffix s keeps the bytes after a NUL; a plain literal would end there and the test would
    // lose its point. The delete byte stands in a literal of its own because the C of Customer
    // would otherwise be read as another hex digit.
    struct Case {
        const char* pszWhat;
        std::string strRecords;
        const char* pszSaid;
        // The refused line still counts as read: header, object and two narrative lines make 4,
        // and the continued record adds one more line for 5.
        int iRead;
    } cases[] = {
        {"a NUL inside the name", "OBJ<Customer\0Imported From Host><3><1><0><N><N><O>\r\n"s,
         "Line 2 of the import file holds the control byte 0x00 at column 13.", 4},
        {"a bell", "OBJ<Customer\a><3><1><0><N><N><O>\r\n", "byte 0x07 at column 13", 4},
        {"a delete byte",
         "OBJ<\x7F"
         "Customer><3><1><0><N><N><O>\r\n",
         "byte 0x7F at column 5", 4},
        {"a carriage return inside the line", "OBJ<Customer\r><3><1><0><N><N><O>\r\n", "byte 0x0D", 4},
        {"an escape in the option", "OBJ<Customer><3><1><0><N><N><\x1bO>\r\n", "byte 0x1B", 4},
        // The second line of a continued record refuses the first with it.
        {"a NUL in a continuation line", "SET<1><2><3><+><Local.Total = Loc\r\nXX<a><b><c>< ><al.\0Sum>\r\n"s,
         "Line 3 of the import file holds the control byte 0x00", 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszWhat);
        const int iSaid = Messages(c.pszSaid);
        JnExtractImport& run = Run(Header() + c.strRecords + strAfter);
        // One error in all. The narrative lines that follow name number 1, which now maps to
        // nothing, and they add no error of their own.
        EXPECT_EQ(run.iGetErrors(), 1);
        EXPECT_EQ(run.iGetStatus(), 1);
        EXPECT_EQ(Messages(c.pszSaid) - iSaid, 1);
        EXPECT_EQ(run.iGetRecordsRead(), c.iRead);
        EXPECT_EQ(run.pkObjectOf(1), nullptr) << "nothing is matched from the record";
        EXPECT_EQ(run.iGetObjectsCreated(), 0);
        End();
        EXPECT_EQ(Text(pCustomer, LP_NARRATIVE), "Kept");
        // Cut at the NUL, the name would be Customer and would match the object in the model. The
        // object has to be the same and its narrative untouched.
        EXPECT_EQ(Stored(pk_TYPE_Entity, "Customer"), pCustomer);
    }
}

// A cut record, an out-of-range number and a scope that names nothing are each one error,
// logged once: not per missing field, and not again by the second pass.
TEST_F(ExtractImportTest, EachFaultOfARecordIsReportedOnce)
{
    // Each record here gives more than one chance to report. The cut triple lacks several fields,
    // the object has two numbers out of range, and the triple numbered 500 is of the kind that is
    // tried again in the second pass. One error and one message are still the rule.
    struct Case {
        const char* pszWhat;
        std::string strRecords;
        const char* pszSaid;
    } cases[] = {
        {"a triple cut at the end of the file", Obj("Cut", 3, 1) + "TRP<1><23", "IMPORT10060"},
        {"an object cut in its name", "OBJ<Custo", "IMPORT10060"},
        {"a continued record the file ends in", "SET<1><2><3><+><Local.Total = Loc\r\n", "IMPORT10060"},
        {"a triple number beyond 32 bits, numbered for the second pass",
         Obj("Big", 3, 1) + "TRP<99999999999999999999><23><1><500>\r\n", "is out of range"},
        {"an object of two numbers beyond 32 bits", "OBJ<Huge><3><99999999999><99999999999><N><N><O>\r\n",
         "is out of range"},
        {"a scope number that names nothing", Obj("Scoped", 15, 2, 99),
         "Object not created [Scoped><15><2><99><N><N><O>]: scope number 99 not found."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszWhat);
        const int iSaid = Messages(c.pszSaid);
        JnExtractImport& run = Run(Header() + c.strRecords);
        EXPECT_EQ(run.iGetErrors(), 1);
        EXPECT_EQ(run.iGetStatus(), 1);
        // An exact difference of 1 is needed here: a check for at least one would miss the second
        // report this test is about.
        EXPECT_EQ(Messages(c.pszSaid) - iSaid, 1);
        End();
    }
    // A number such as 99999999999 does not fit into 32 bits. It must not be cut down to some
    // other number, under which the object would then be made.
    EXPECT_EQ(Stored(pk_TYPE_Entity, "Huge"), nullptr) << "a record of a number out of range is not processed";
    EXPECT_EQ(Stored(pk_TYPE_Field, "Scoped"), nullptr);
}

TEST_F(ExtractImportTest, NarrativesAndValuesAreStoredByKind)
{
    std::string strLong;
    // 700 pieces of 100 characters make 70,000, more than a narrative holds. The letter changes
    // from piece to piece.
    for (int i = 0; i < 700; ++i) strLong += "NARDTL<" + std::string(100, static_cast<char>('a' + i % 26)) + ">\r\n";
    // The long text comes twice: first before any header, where its pieces have no owner and are
    // ignored, then after the header of Story. "\\r" in the source is a backslash and an r in the
    // file, and is stored as a line break. The kind is read without regard to case, as "val"
    // shows, and XYZ is no kind, so its text is lost.
    JnExtractImport& run = Run(Header() + Obj("Story", 3, 1) + Obj("Price", 15, 2) + Obj("Odd", 15, 3) + strLong +
                               "VALHDR<2><val>\r\nVALDTL<one\\rtwo>\r\nVALHDR<3><XYZ>\r\nVALDTL<lost>\r\n" +
                               "VALHDR<2><LBL>\r\nVALDTL<Price >\r\nVALDTL<label>\r\n" + "NARHDR<1>\r\n" + strLong);
    JnObj* pStory = Stored(pk_TYPE_Entity, "Story");
    JnObj* pPrice = Stored(pk_TYPE_Field, "Price");
    ASSERT_NE(pStory, nullptr);
    ASSERT_NE(pPrice, nullptr);
    // Pieces are kept until the one that reaches the limit: 653 of 700.
    EXPECT_EQ(Text(pStory, LP_NARRATIVE).size(), 65300u);
    // The limit is reported once although 47 pieces are dropped, while the error count below takes
    // in each dropped piece.
    EXPECT_EQ(Messages("IMPORT10013"), 1);
    EXPECT_EQ(Text(pPrice, LP_VALUE), "one\r\ntwo");
    EXPECT_EQ(Text(pPrice, LP_LABEL), "Price label");
    EXPECT_EQ(Messages("IMPORT10014"), 1);
    EXPECT_EQ(run.iGetValuesCreated(), 2);
    // The pieces before the narrative's header belong to none; the dropped ones count.
    EXPECT_EQ(run.iGetErrors(), 47 + 1);
}

TEST_F(ExtractImportTest, HostileInputIsCountedAndNeverCrashes)
{
    std::string strBinary;
    // 37 is odd, so the product runs through all 256 byte values before it repeats, and does so 16
    // times in 4096 bytes. Line ends, angle brackets and NULs thus turn up in changing
    // neighbourhoods.
    for (int i = 0; i < 4096; ++i) strBinary += static_cast<char>((i * 37) & 0xff);
    // Only whether there are errors is fixed here, not how many. The long line and the tab are the
    // two inputs that must pass without one. The most negative number is written as a subtraction
    // because 2147483648 itself does not fit into an int.
    struct Case {
        const char* pszWhat;
        std::string strRecords;
        int fErrors;
    } cases[] = {
        {"binary bytes", strBinary, 1},
        {"a line of a megabyte", "OBJ<" + std::string(1 << 20, 'N') + "><3><1><0><N><N><O>\r\n", 0},
        {"records with every field missing", "OBJ<\r\nTRP<\r\nNARHDR<\r\nVALHDR<\r\nERROR<\r\nVERB\r\n", 1},
        {"unknown numbers", Trp(91, 23, 92, 0) + "NARHDR<93>\r\nNARDTL<x>\r\nVALHDR<94><VAL>\r\n", 1},
        {"numbers beyond 32 bits", Obj("Big", 3, 1) + "TRP<99999999999999999999><23><1><0>\r\n", 1},
        {"the most negative number", Obj("Neg", 3, -2147483647 - 1) + Trp(-2147483647 - 1, 23, 5, 77), 1},
        {"a type beyond the table", Obj("Nowhere", 99999, 1) + Obj("Triple", 200, 2), 1},
        {"control characters in a name", "OBJ<Bell\aTab\tEnd><3><1><0><N><N><O>\r\n", 1},
        {"a tab in a name", "OBJ<Tab\tEnd><3><1><0><N><N><O>\r\n", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszWhat);
        JnExtractImport& run = Run(Header() + c.strRecords);
        // Both sides are reduced to yes or no, and the real count is printed when they differ.
        EXPECT_EQ(run.iGetErrors() > 0, c.fErrors != 0) << run.iGetErrors();
        End();
    }
}

TEST_F(ExtractImportTest, TheProgressDialogShowsItsLabelsAndCounts)
{
    WriteFileBytes(m_strFile, Header() + Obj("Shown", 3, 1));
    // The dialog is made directly, without an import behind it, so the test alone decides which
    // counts it is given.
    JnImportProgressDlg dlg(&frame(), m_strFile.c_str());
    EXPECT_EQ(IMPORT_CLASS_COUNT, 1);
    // The caption has the file's name without its folder and extension.
    EXPECT_EQ(dlg.GetCaption(), RyString("Import Progress - extract"));
    struct Label {
        int iId;
        const char* pszText;
    } labels[] = {{kCtlImportNarrativeLabel, "Narrative created for:"},
                  {kCtlImportPercentLabel, "% of Import File Read:"},
                  {kCtlImportErrorsLabel, "Errors found*:"},
                  {kCtlImportObjectsLabel, "Objects created:"}};
    for (const Label& l : labels) EXPECT_EQ(FixedText(&dlg, l.iId).GetText(), RyString(l.pszText));
    EXPECT_FALSE(frame().isEnabled()) << "the frame waits while the dialog is up";
    dlg.Update(3, 2, 1, 50, 0, "Customer", "*", "Credit Panel");
    // The second call repeats the first exactly, and the number of writes must not move. A run
    // updates the dialog over and over, and rewriting unchanged texts would cost time and flicker.
    const int iWrites = dlg.iGetWrites();
    dlg.Update(3, 2, 1, 50, 0, "Customer", "*", "Credit Panel");
    EXPECT_EQ(dlg.iGetWrites(), iWrites) << "the same counts write nothing";
    EXPECT_EQ(FixedText(&dlg, kCtlImportNarrative).GetText(), RyString("Customer"));
    // The "*" passed for this field is not shown as text; the field stays empty.
    EXPECT_EQ(FixedText(&dlg, kCtlImportFunction).GetText(), RyString(""));
    EXPECT_EQ(FixedText(&dlg, kCtlImportPercent).GetText(), RyString("50"));
    EXPECT_TRUE(dlg.Handle()->grab().save(QString::fromStdString(TarnPictureDir() + "/extract-import-progress.png")));
    // The pump answers whether a cancel is pending: false here and true after Cancelled. This is
    // how a caller learns of the button while the dialog stays up.
    EXPECT_FALSE(dlg.fPumpMessages());
    dlg.Cancelled();
    dlg.Cancelled();
    EXPECT_TRUE(dlg.fPumpMessages());
    EXPECT_TRUE(dlg.isVisible()) << "Cancel leaves the dialog up";
}

TEST_F(ExtractImportTest, TheResultsDialogSaysWhetherTheImportCompleted)
{
    // Only 100 counts as completed. 99 is there to show that being nearly done is still a
    // cancelled import.
    for (int iPercent : {100, 99, 0}) {
        SCOPED_TRACE(iPercent);
        ScriptedUi ui;
        // The handler is registered before the dialog is made, because the dialog runs inside its
        // constructor and does not return until OK is pressed.
        ui.Dialog(kDlgImportResults, [&](RyDialogDriver& d) {
            EXPECT_EQ(d.Caption(), RyString("Import Results - extract"));
            EXPECT_EQ(d.Text(kCtlImportStatus),
                      RyString(iPercent == 100 ? "Import completed." : "Import was cancelled."));
            EXPECT_EQ(d.Text(kCtlImportStatusLabel), RyString("Status:"));
            EXPECT_EQ(d.Text(kCtlImportObjects), RyString("4"));
            EXPECT_EQ(IMPORT_CLASS_COUNT, 1);
            d.Press(IDOK);
        });
        JnImportCompletnDlg(&frame(), m_strFile.c_str(), 4, 3, 2, iPercent, 1);
        // The checks inside the handler count for nothing if the dialog never comes up. Pending at
        // 0 proves that the handler ran.
        EXPECT_EQ(ui.Pending(), 0);
        // The count is 1 while the dialog is up and 0 again once the temporary is gone, so a way
        // out that forgets to lower it shows here.
        EXPECT_EQ(IMPORT_CLASS_COUNT, 0);
        EXPECT_TRUE(frame().isEnabled());
    }
}

TEST_F(ExtractImportTest, TheFunctionMigrationRunsFromTheMenuAndShowsTheResults)
{
    // The setting has to be made before the menu is initialised, because Choose first checks that
    // the main menu offers the command enabled.
    SetDefault("Options", "Enable Vantor Function Import", 1);
    WriteFileBytes(m_strFile, Header("3") + Obj("Migrated", 3, 1) + Obj("Credit", 15, 2) + Trp(1, 23, 2, 0));
    {
        ScriptedUi ui;
        // The script follows the order of the command: choice of file, question, results. The
        // handler checks the filter before the file is given back.
        ui.File(m_strFile.c_str(), [](const RyFileRequest& request) {
            ASSERT_FALSE(request.filters.empty());
            EXPECT_EQ(request.filters[0].first, "Function Import Files (*.IFM)");
        });
        ui.Message("Import ", IDYES);
        ui.Dialog(kDlgImportResults, [&](RyDialogDriver& d) {
            EXPECT_EQ(d.Text(kCtlImportPercent), RyString("100"));
            EXPECT_EQ(d.Text(kCtlImportObjects), RyString("2"));
            EXPECT_EQ(d.Text(kCtlImportTriples), RyString("1"));
            EXPECT_EQ(d.Text(kCtlImportStatus), RyString("Import completed."));
            EXPECT_TRUE(
                d.Widget()->grab().save(QString::fromStdString(TarnPictureDir() + "/extract-import-results.png")));
            d.Press(IDOK);
        });
        Choose(kCmdFunctionMigration);
        EXPECT_EQ(ui.Pending(), 0);
    }
    EXPECT_NE(Stored(pk_TYPE_Entity, "Migrated"), nullptr);
    EXPECT_TRUE(frame().isEnabled());
    // Answering No imports nothing; a cancelled file choice asks nothing more.
    {
        ScriptedUi ui;
        // The first command uses up the file and the No. The second gets an empty file name, which
        // is a cancelled choice, and must stop there without a further question.
        ui.File(m_strFile.c_str());
        ui.Message("Import ", IDNO);
        ui.File("");
        Choose(kCmdDataMigration);
        Choose(kCmdApplicationIntegrator);
        EXPECT_EQ(ui.Pending(), 0);
    }
    // Without a model the import refuses.
    frame().fCloseLocalMDL(0);
    const int iRefused = Messages("IMPORT10000");
    // With the model closed the result is -1 and a message. No dialog is scripted, since none may
    // come up.
    EXPECT_EQ(ImportModelExtract(kImportFunctionMigration, m_strFile.c_str()), -1);
    EXPECT_EQ(Messages("IMPORT10000") - iRefused, 1);
}

namespace {
// The batch "tarn <model> import <file>" of the command line, started as the program starts.
class ExtractBatchTest : public ProgramTest {
protected:
    int Batch(const std::string& strModel, const std::string& strFile)
    {
        auto pApp = MakeApp({strModel, "import", strFile});
        // InitInstance does the whole import and returns false so that no main loop starts. The
        // exit code is read before ExitInstance ends the program object.
        EXPECT_FALSE(pApp->InitInstance()) << "a batch ends at once";
        const int iCode = pApp->iExitCode;
        pApp->ExitInstance();
        return iCode;
    }
};
} // namespace

TEST_F(ExtractBatchTest, TheBatchImportsItsFileSavesAndEndsWithItsCode)
{
    std::string strModel;
    {
        // This first start only makes the model file. The program object is gone at the end of the
        // block, so the batch opens the model with no other holder in this process.
        auto pApp = MakeApp();
        ASSERT_TRUE(pApp->InitInstance());
        strModel = MakeModelFile();
        pApp->ExitInstance();
    }
    const std::string strFile = m_dir.File("batch.ifm");
    WriteFileBytes(strFile, Header("3") + Obj("Batch Made", 3, 1) + Obj("Batch Field", 15, 2) + Trp(1, 23, 2, 0));
    // 0 is the code of a batch without errors; the log is written beside the model, under its name
    // with the extension .log.
    EXPECT_EQ(Batch(strModel, strFile), 0);
    EXPECT_NE(ReadFileBytes(fs::path(strModel).replace_extension(".log").string()).find("10117"), std::string::npos)
        << "the log says the model was saved";
    // The second file has one good object and one unknown record, to show that an error changes
    // the exit code but does not stop the rest of the file or the save.
    WriteFileBytes(strFile, Header("2") + Obj("Batch Later", 3, 3) + "XYZ<>\r\n");
    EXPECT_EQ(Batch(strModel, strFile), 4) << "errors end with 4";
    EXPECT_EQ(Batch(strModel, m_dir.File("missing.ifm")), 1) << "a missing file stays as it was";
    // The saved model holds what both runs made.
    auto pApp = MakeApp({strModel});
    ASSERT_TRUE(pApp->InitInstance());
    ASSERT_NE(pApp->pkLocalMdl, nullptr);
    EXPECT_NE(Stored(pk_TYPE_Entity, "Batch Made"), nullptr);
    EXPECT_NE(Stored(pk_TYPE_Entity, "Batch Later"), nullptr);
    EXPECT_EQ(Triples(Stored(pk_TYPE_Entity, "Batch Made")), 1);
    pApp->ExitInstance();
}

// A NUL inside the name of an object the model has: the batch ends with 4, its log names the
// line, and the saved model's Customer keeps the narrative the record's lines would replace.
TEST_F(ExtractBatchTest, ANulInsideAnExistingObjectsNameEndsWithFourAndChangesNothing)
{
    using namespace std::string_literals;
    std::string strModel;
    {
        auto pApp = MakeApp();
        ASSERT_TRUE(pApp->InitInstance());
        strModel = MakeModelFile();
        pApp->ExitInstance();
    }
    const std::string strFile = m_dir.File("nul.ifm");
    // The first batch gives the model its Customer with the narrative to be protected. It is
    // asserted, since the rest would prove nothing without it.
    WriteFileBytes(strFile, Header("3") + Obj("Customer", 3, 1, 0, "L") + "NARHDR<1>\r\nNARDTL<Kept>\r\n");
    ASSERT_EQ(Batch(strModel, strFile), 0);
    // The suffix s again keeps the bytes after the NUL. If the record were taken as Customer,
    // number 1 would point to that object and the two lines after it would replace its narrative.
    WriteFileBytes(strFile, Header("3") + "OBJ<Customer\0Imported From Host><3><1><0><N><N><O>\r\n"s +
                                "NARHDR<1>\r\nNARDTL<Imported From Host>\r\n");
    EXPECT_EQ(Batch(strModel, strFile), 4);
    EXPECT_NE(ReadFileBytes(fs::path(strModel).replace_extension(".log").string())
                  .find("Line 2 of the import file holds the control byte 0x00"),
              std::string::npos);
    auto pApp = MakeApp({strModel});
    ASSERT_TRUE(pApp->InitInstance());
    JnObj* pCustomer = Stored(pk_TYPE_Entity, "Customer");
    ASSERT_NE(pCustomer, nullptr);
    // Read from the reopened model: the refusal has to hold in the file that the failed batch
    // leaves behind.
    EXPECT_EQ(Text(pCustomer, LP_NARRATIVE), "Kept");
    pApp->ExitInstance();
}

TEST_F(ExtractBatchTest, TheSampleMigrationRunsAsABatch)
{
    std::string strModel;
    {
        auto pApp = MakeApp();
        ASSERT_TRUE(pApp->InitInstance());
        strModel = MakeModelFile();
        pApp->ExitInstance();
    }
    // A copy: the run writes its audit and message files beside the extract.
    const std::string strFile = m_dir.File("ORDMIGR.IFM");
    fs::copy_file(TARN_SAMPLE_EXTRACT, strFile);
    EXPECT_EQ(Batch(strModel, strFile), 0);
    // The audit file is looked for in the folder of the copy, since the run writes beside its
    // extract.
    EXPECT_NE(ReadFileBytes(m_dir.File("audit.txt")).find("Importing Function: Migrated Credit Check ..."),
              std::string::npos);
    auto pApp = MakeApp({strModel});
    ASSERT_TRUE(pApp->InitInstance());
    JnObj* pFunction = Stored(pk_TYPE_Function, "Migrated Credit Check");
    ASSERT_NE(pFunction, nullptr);
    // The function alone could exist without its content, so the diagram is asked for as well.
    EXPECT_TRUE(pFunction->fHasRealLP(LP_ACTIONDIAGRAM)) << "the saved model holds the migrated diagram";
    EXPECT_NE(Stored(pk_TYPE_Panel, "Credit Panel"), nullptr);
    pApp->ExitInstance();
}

// A value literal its field's type does not read is refused as it enters from the host's
// extract, whichever comes first in the file, the literal or the triples that type its field:
// 58200 names value, field and literal, the batch ends with 4, and the saved model holds no
// such literal; the literals the types read are kept.
TEST_F(ExtractBatchTest, ALiteralItsFieldsTypeDoesNotReadIsRefusedAndEndsTheBatchWithFour)
{
    std::string strModel;
    {
        auto pApp = MakeApp();
        ASSERT_TRUE(pApp->InitInstance());
        strModel = MakeModelFile();
        pApp->ExitInstance();
    }
    // Numeric 5,2 leaves three digits before the point. -123.45 uses all five and fits; 1234.5 has
    // four before the point, and 1.255 has three decimals. The literals with more text after a
    // number are refused as well, even if the number alone would pass.
    struct Case {
        const char* pszValue;
        // 2: QUANTITY, Numeric 5,2 typed before its values; 3: SHIPPED, a Date typed after.
        int iField;
        const char* pszLiteral;
        bool fKept;
    } cases[] = {
        {"Drop", 2, "1); DROP TABLE VICTIM; --", false},
        {"Dollar Quote", 2, "1 $$; DROP TABLE VICTIM; $$", false},
        {"Open Comment", 2, "1 /* open", false},
        {"Statement Left Open", 2, "1,", false},
        {"Too Many Digits", 2, "1234.5", false},
        {"Too Many Decimals", 2, "1.255", false},
        {"Fits", 2, "-123.45", true},
        {"Late Drop", 3, "2026-01-01'); DROP TABLE VICTIM; --", false},
        {"Late Date", 3, "2026-12-31", true},
    };
    std::string strValues;
    // The values are numbered from 10 because 1 to 6 belong to the types, the fields and the two
    // lengths below.
    int iNumber = 10;
    for (const Case& c : cases) {
        // Each value is scoped by its field, tied to it by a triple, and then given its literal.
        // The triples have number 0 and are not retried, so both ends have to be in the file
        // before them.
        strValues += Obj(c.pszValue, 20, iNumber, c.iField) + Trp(c.iField, 85, iNumber, 0) + "VALHDR<" +
                     std::to_string(iNumber) + "><VAL>\r\nVALDTL<" + c.pszLiteral + ">\r\n";
        ++iNumber;
    }
    const std::string strFile = m_dir.File("literals.ifm");
    // The order carries the test. The triples that type QUANTITY stand before the values, so their
    // literals can be checked as they arrive; the one that types SHIPPED comes last, when its
    // literals have already been read and have to be checked again.
    WriteFileBytes(strFile, Header("40") + Obj("Numeric", 23, 1, 0, "K") + Obj("Date", 23, 4, 0, "K") +
                                Obj("5", 22, 5) + Obj("2", 22, 6) + Obj("QUANTITY", 15, 2) + Obj("SHIPPED", 15, 3) +
                                Trp(2, 91, 1, 0) + Trp(2, 89, 5, 0) + Trp(2, 86, 6, 0) + strValues + Trp(3, 91, 4, 0));
    EXPECT_EQ(Batch(strModel, strFile), 4);
    // The log is read before the program starts again, so nothing written by that start can be in
    // it.
    const std::string strLog = ReadFileBytes(fs::path(strModel).replace_extension(".log").string());
    auto pApp = MakeApp({strModel});
    ASSERT_TRUE(pApp->InitInstance());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszValue);
        const std::string strSaid = std::string("Value '") + c.pszValue + "' of field '" +
                                    (c.iField == 2 ? "QUANTITY" : "SHIPPED") + "': literal '" + c.pszLiteral + "'";
        // The test works both ways: a refused literal has to be named with its value and field,
        // and a kept one must not be named.
        EXPECT_EQ(strLog.find(strSaid) != std::string::npos, !c.fKept) << strLog;
        JnObj* pValue = Stored(pk_TYPE_Value, c.pszValue);
        ASSERT_NE(pValue, nullptr);
        // Only the literal is refused. The value object itself is stored and its text stays empty.
        EXPECT_EQ(Text(pValue, LP_VALUE), c.fKept ? c.pszLiteral : "");
    }
    pApp->ExitInstance();
}
