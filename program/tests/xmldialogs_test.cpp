// The six XML dialogs, answered through the scripted modal service: the file name rule, a
// blank name, the bypass rule, the whole-model form, the questions' answers and Cancel,
// the libraries of the details dialog and the file picker.
#include "program/xmlimpexp/xmldialogs.h"
#include "program/tests/programfixture.h"

#include "platform/ryguicore/rymodal.h"
#include "resources/ids/ui/xml.h"
#include "testsupport/scriptedui.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
// The tests queue a script on ScriptedUi by dialog id and only then construct the dialog, because
// constructing it and asking a getter is enough to play the script. Where Pending() is compared
// with 0, a queued script that was not played fails the test.
class XmlDialogsTest : public StartedProgramTest {};
} // namespace

TEST_F(XmlDialogsTest, TheFileNameIsTrimmedAndEndsInXml)
{
    // pszName is what GetFileName() returns, pszField what the edit field shows after OK. They
    // differ because OK puts only the trimmed text back, while the extension goes into the
    // returned name: a typed "  spaced name.txt " leaves "spaced name.txt" and gives "spaced
    // name.txt.xml". An ending of .xml counts in either case, but not with nothing before it, so
    // ".xml" becomes ".xml.xml".
    struct Case {
        const char* pszTyped;
        const char* pszName;
        const char* pszField;
    } cases[] = {
        {"orders", "orders.xml", "orders"},
        {"A.XML", "A.XML", "A.XML"},
        {"b.Xml", "b.Xml", "b.Xml"},
        {".xml", ".xml.xml", ".xml"},
        {"  spaced name.txt \t", "spaced name.txt.xml", "spaced name.txt"},
        {"/tmp/a folder/x.xml", "/tmp/a folder/x.xml", "/tmp/a folder/x.xml"},
    };
    for (const Case& c : cases) {
        ScriptedUi ui;
        RyString strField;
        ui.Dialog(kDlgXmlExport, [&](RyDialogDriver& d) {
            d.Type(kCtlXmlFileName, c.pszTyped);
            d.Press(IDOK);
            strField = d.Text(kCtlXmlFileName);
        });
        RyXMLExportDialog dialog(nullptr, "Export.xml", 0);
        EXPECT_TRUE(dialog.NeedUpdate()) << c.pszTyped;
        EXPECT_EQ(dialog.GetFileName(), RyString(c.pszName)) << c.pszTyped;
        EXPECT_EQ(strField, RyString(c.pszField)) << c.pszTyped;
        EXPECT_EQ(ui.Pending(), 0);
    }
    // A file name has no length limit.
    const std::string strLong = "/tmp/" + std::string(5000, 'n');
    // RyXmlFileName is called without a dialog here: 5005 characters go in and 5009 must come out,
    // so a cut on the way would show.
    EXPECT_EQ(RyXmlFileName(strLong.c_str()), RyString((strLong + ".xml").c_str()));
}

TEST_F(XmlDialogsTest, ABlankFileNameKeepsEachFileDialogOpen)
{
    for (int iDialog : {kDlgXmlExport, kDlgXmlImport, kDlgXmlExportDtd}) {
        ScriptedUi ui;
        ui.Dialog(iDialog, [&](RyDialogDriver& d) {
            // Three blanks are trimmed to an empty name, which OK refuses: the dialog stays up
            // with an empty field. The script then has to press Cancel, which ends it unconfirmed.
            d.Type(kCtlXmlFileName, "   ");
            d.Press(IDOK);
            EXPECT_FALSE(d.isEnded()) << iDialog;
            EXPECT_EQ(d.Text(kCtlXmlFileName), RyString("")) << iDialog;
            d.Press(IDCANCEL);
        });
        // Starts at 1 so that an id matched by none of the three lines below fails the check
        // instead of passing as a cancelled dialog.
        int fConfirmed = 1;
        if (iDialog == kDlgXmlExport) fConfirmed = RyXMLExportDialog(nullptr, "Export.xml", 0).NeedUpdate();
        if (iDialog == kDlgXmlImport) fConfirmed = RyXMLImportDialog("Export.xml").NeedUpdate();
        if (iDialog == kDlgXmlExportDtd) fConfirmed = RyXMLExportDTDDialog().NeedUpdate();
        EXPECT_FALSE(fConfirmed) << iDialog;
        EXPECT_EQ(ui.Pending(), 0);
    }
}

TEST_F(XmlDialogsTest, PromptClearsAndDisablesBypassAndAnotherChoiceEnablesItUnchecked)
{
    ScriptedUi ui;
    ui.Dialog(kDlgXmlExport, [&](RyDialogDriver& d) {
        EXPECT_TRUE(d.isChecked(kCtlXmlTraverseAll));
        EXPECT_TRUE(d.isChecked(kCtlXmlBypass));
        EXPECT_TRUE(d.isChecked(kCtlXmlExportReferenced));
        EXPECT_TRUE(d.isChecked(kCtlXmlExportMajorLps));
        EXPECT_TRUE(d.isVisible(kCtlXmlExportReferenced));
        EXPECT_TRUE(d.isEnabled(kCtlXmlBrowse));
        // Prompt clears the tick as well as disabling the box. Going back to All only enables it,
        // so the tick that stood there at the start is not restored and fGetBypass() gives 0
        // below.
        d.Press(kCtlXmlTraversePrompt);
        EXPECT_FALSE(d.isChecked(kCtlXmlBypass));
        EXPECT_FALSE(d.isEnabled(kCtlXmlBypass));
        d.Press(kCtlXmlTraverseAll);
        EXPECT_TRUE(d.isEnabled(kCtlXmlBypass));
        EXPECT_FALSE(d.isChecked(kCtlXmlBypass));
        d.Press(kCtlXmlTraverseNone);
        d.Check(kCtlXmlExportMajorLps, 0);
        d.Press(IDOK);
    });
    RyXMLExportDialog dialog(nullptr, "Export.xml", 0);
    // None was chosen last and is reported as 2; All is 1, as the whole-model test shows. The box
    // for referenced objects was left alone and keeps its initial 1.
    EXPECT_EQ(dialog.iGetTraversal(), 2);
    EXPECT_EQ(dialog.fGetBypass(), 0);
    EXPECT_EQ(dialog.fGetMajorLps(), 0);
    EXPECT_EQ(dialog.fGetReferenced(), 1);

    ui.Dialog(kDlgXmlImport, [&](RyDialogDriver& d) {
        EXPECT_TRUE(d.isChecked(kCtlXmlDupMerge));
        d.Press(kCtlXmlDupPrompt);
        EXPECT_FALSE(d.isChecked(kCtlXmlBypass));
        EXPECT_FALSE(d.isEnabled(kCtlXmlBypass));
        d.Press(IDOK);
    });
    RyXMLImportDialog import("In.xml");
    EXPECT_EQ(import.iGetDuplicate(), 5);
    EXPECT_EQ(import.fGetBypass(), 0);
    EXPECT_EQ(import.GetFileName(), RyString("In.xml"));
    EXPECT_EQ(ui.Pending(), 0);
}

TEST_F(XmlDialogsTest, AWholeModelExportHidesReferencedObjectsAndKeepsTraversalAll)
{
    ScriptedUi ui;
    ui.Dialog(kDlgXmlExport, [&](RyDialogDriver& d) {
        EXPECT_FALSE(d.isVisible(kCtlXmlExportReferenced));
        for (int iId : {kCtlXmlTraverseAll, kCtlXmlTraverseNone, kCtlXmlTraversePrompt})
            EXPECT_FALSE(d.isEnabled(iId)) << iId;
        EXPECT_TRUE(d.isChecked(kCtlXmlTraverseAll));
        EXPECT_EQ(d.Caption(), RyString("XML Export"));
        d.Press(IDOK);
    });
    // The last argument 1 asks for the whole-model form; the other tests pass 0. The given name
    // already ends in .xml and comes back unchanged.
    RyXMLExportDialog dialog(nullptr, "/m/ORDERS.xml", 1);
    EXPECT_EQ(dialog.iGetTraversal(), 1);
    EXPECT_EQ(dialog.GetFileName(), RyString("/m/ORDERS.xml"));
}

TEST_F(XmlDialogsTest, TheQuestionsGiveTheirAnswersAndCancelIsNoOrRetain)
{
    // iPress 0 leaves the first choice alone, fOk 0 leaves the dialog without OK. In the results 1
    // stands for yes and 2 for no, for apply-to-all too. The third row presses Yes, then Cancel,
    // and expects 2: a cancelled question forgets what was pressed.
    struct Case {
        int iPress;
        int fApply;
        int fOk;
        int iAnswer;
        int iApply;
    } traversal[] = {{0, 0, 1, 2, 2}, {kCtlXmlTraverseYes, 1, 1, 1, 1}, {kCtlXmlTraverseYes, 0, 0, 2, 2}};
    for (const Case& c : traversal) {
        ScriptedUi ui;
        ui.Dialog(kDlgXmlEntityTraversal, [&](RyDialogDriver& d) {
            EXPECT_EQ(d.Text(kCtlXmlFileName), RyString("Entity: Customer"));
            EXPECT_TRUE(d.isChecked(kCtlXmlTraverseNo));
            EXPECT_FALSE(d.isChecked(kCtlXmlApplyToAll));
            if (c.iPress) d.Press(c.iPress);
            if (c.fApply) d.Check(kCtlXmlApplyToAll);
            d.Press(c.fOk ? IDOK : IDCANCEL);
        });
        RyXMLExportEntityTraversalDialog question("Entity: Customer");
        EXPECT_EQ(question.NeedUpdate(), c.fOk);
        EXPECT_EQ(question.iGetAnswer(), c.iAnswer);
        EXPECT_EQ(question.iGetApplyToAll(), c.iApply);
    }
    // Untouched, the question answers 4; Overwrite answers 2. The last row presses Clear and ticks
    // apply-to-all, then leaves by Escape: the answer is 3, the one the test's name calls retain,
    // and the tick is dropped, so 2 comes back.
    Case duplicate[] = {{0, 0, 1, 4, 2}, {kCtlXmlDupOverwrite, 1, 1, 2, 1}, {kCtlXmlDupClear, 1, 0, 3, 2}};
    for (const Case& c : duplicate) {
        ScriptedUi ui;
        ui.Dialog(kDlgXmlDuplicateObject, [&](RyDialogDriver& d) {
            EXPECT_EQ(d.Text(kCtlXmlFileName), RyString("Entity: Order"));
            if (c.iPress) d.Press(c.iPress);
            if (c.fApply) d.Check(kCtlXmlApplyToAll);
            if (c.fOk)
                d.Press(IDOK);
            else
                d.Escape();
        });
        RyXMLImportDuplicateObjectDialog question("Entity", "Order");
        EXPECT_EQ(question.NeedUpdate(), c.fOk);
        EXPECT_EQ(question.iGetAnswer(), c.iAnswer);
        EXPECT_EQ(question.iGetApplyToAll(), c.iApply);
    }
}

TEST_F(XmlDialogsTest, TheDetailsListTheLibrariesAndMarkOnesUnknown)
{
    ScriptedUi ui;
    ui.Dialog(kDlgXmlImportDetails, [&](RyDialogDriver& d) {
        EXPECT_EQ(d.Text(kCtlXmlFileName), RyString("/m/In.xml"));
        EXPECT_EQ(d.Text(kCtlXmlComments), RyString("From the test"));
        // Three libraries are passed and the blank one gets no row. A failed ASSERT leaves only
        // this lambda, so rows that are not there are not read.
        ASSERT_EQ(d.Count(kCtlXmlLibraries), 2);
        EXPECT_EQ(d.ItemText(kCtlXmlLibraries, 0), RyString("X - Library not found"));
        EXPECT_EQ(d.ItemText(kCtlXmlLibraries, 1), RyString("COMPLIB - Library not found"));
        EXPECT_TRUE(d.isChecked(kCtlXmlDupRetain));
        EXPECT_FALSE(d.isEnabled(kCtlXmlDupRetain));
        d.Press(IDCANCEL);
    });
    RyXMLImportDetailsDialog details("/m/In.xml", "From the test", {RyString("X"), RyString(""), RyString("COMPLIB")},
                                     2);
    EXPECT_FALSE(details.NeedUpdate());
    EXPECT_EQ(ui.Pending(), 0);
}

TEST_F(XmlDialogsTest, BrowseOpensAnOpenFileDialogOverTheField)
{
    struct Case {
        int iDialog;
        const char* pszTitle;
    } cases[] = {{kDlgXmlExport, "Export To File"},
                 {kDlgXmlImport, "Import From File"},
                 {kDlgXmlExportDtd, "Document Type Definition File"}};
    for (const Case& c : cases) {
        ScriptedUi ui;
        ui.Dialog(c.iDialog, [&](RyDialogDriver& d) {
            d.Type(kCtlXmlFileName, "  first.xml ");
            d.Press(kCtlXmlBrowse);
            // The picked path lands in the field as it is; .xml is added to the name taken after
            // OK, giving "/chosen/file.xml".
            EXPECT_EQ(d.Text(kCtlXmlFileName), RyString("/chosen/file"));
            d.Press(IDOK);
        });
        // Queued second, but played while the dialog's script is still inside its press of Browse.
        // The request carries the trimmed "first.xml". fSave and fMustExist are 0 for the two
        // exports as well, so the picker does not insist on an existing file.
        ui.File("/chosen/file", [&](const RyFileRequest& r) {
            EXPECT_EQ(r.strTitle, c.pszTitle);
            EXPECT_EQ(r.strInitialFile, "first.xml");
            EXPECT_EQ(r.fSave, 0);
            EXPECT_EQ(r.fMustExist, 0);
            ASSERT_EQ(r.filters.size(), 2u);
            EXPECT_EQ(r.filters[0], (std::pair<std::string, std::string>{"eXtensible Markup Language", "*.XML"}));
        });
        RyString strName;
        if (c.iDialog == kDlgXmlExport) strName = RyXMLExportDialog(nullptr, "Export.xml", 0).GetFileName();
        if (c.iDialog == kDlgXmlImport) strName = RyXMLImportDialog("Export.xml").GetFileName();
        if (c.iDialog == kDlgXmlExportDtd) strName = RyXMLExportDTDDialog().GetFileName();
        EXPECT_EQ(strName, RyString("/chosen/file.xml"));
        EXPECT_EQ(ui.Pending(), 0);
    }
}
