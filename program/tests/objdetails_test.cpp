// The object details sheet: the pages by the object's type, its caption and result, the Name
// page's rename and its refusal, expiry date, picture and deletion, the Information page's
// lines, the Security page, the text pages, a field's values and a function's parameters.
#include "program/tests/programfixture.h"

#include "program/main/dialogs/jnobjdef.h"
#include "program/main/dialogs/objectdetailspages.h"
#include "program/main/dialogs/objectdetailspropertysheet.h"
#include "program/main/jnwinmdi.h"
#include "program/main/rydlltoappcallbacks.h"

#include "repository/object/jndeletebucket.h"
#include "repository/object/jnobjfullname.h"
#include "platform/rygui/rycontrol.h"
#include "platform/rygui/rydraw.h"
#include "platform/ryutil/jnintoptions.h"
#include "platform/ryutil/rybytes.h"
#include "platform/ryutil/rydefault.h"
#include "repository/metadata/jnmetadata.h"
#include "repository/metadata/jnbasicobj.h"
#include "repository/lclmdl/jnmdlfile.h"
#include "platform/ryutil/jnfiledesc.h"
#include "repository/property/jnlargeprop.h"
#include "repository/property/jnloadprop.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"
#include "repository/object/jntriple.h"
#include "repository/utils/jnapplication.h"
#include "repository/utils/rycallbacks.h"
#include "resources/ids/ui/depbrowser.h"
#include "resources/ids/ui/diagramdlgs.h"
#include "resources/ids/ui/modeleditor.h"
#include "resources/ids/ui/objdetails.h"
#include "resources/ids/ui/objdialogs.h"
#include "testsupport/scriptedui.h"
#include "winbase/controls/jnwinhgrid.h"

#include <QAbstractButton>
#include <QColor>
#include <QImage>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <map>
#include <string>
#include <vector>

namespace {
// Tests the details sheet and the older definition dialog on objects made for each test, without a
// browser. Both fixtures queue a step for the expected dialog, open the object's details through
// the repository callbacks and cancel whatever the step leaves open, so a test receives the call's
// result once the dialog is gone. Inside a step, pages are reached by template, controls are
// worked as a user works them and grids are read from their raw records. After it, the tests look
// at the object: its name, its stored properties, the model's change count and the messages. The
// tests for the older dialog share the first fixture's helpers and switch the dialog by a setting.
std::string Trim(std::string s)
{
    while (!s.empty() && (s.back() == ' ' || s.back() == '\0')) s.pop_back();
    return s;
}

// Base of the tests in both halves. A test should reach the dialog through the helper below, or
// queue a step itself before opening it: the open call returns only when the dialog has been
// closed.
class ObjectDetailsTest : public OpenedProgramTest, protected ModelObjects {
protected:
    void SetUp() override
    {
        OpenedProgramTest::SetUp();
        AllowEdits();
    }
    // Opens the object's details through the callbacks under the caption expected; the step
    // acts on the sheet, then Cancel closes it unless it has ended.
    int Details(JnObj* pObj, const std::function<void(RyDialogDriver&, ObjectDetailsPropertySheet&)>& fnStep,
                bool fReadOnly = false)
    {
        // The caption is worked out before the sheet opens, from the name the object has then. A
        // sheet with another caption does not run the step, which then stays pending; that is how
        // the tests notice a wrong one.
        const std::string strCaption = std::string("Details for ") + (fReadOnly ? "(Read-Only) " : "") + FullName(pObj);
        m_ui.DialogCaption(strCaption.c_str(), [&](RyDialogDriver& d) {
            auto* pSheet = dynamic_cast<ObjectDetailsPropertySheet*>(d.Dialog());
            ASSERT_NE(pSheet, nullptr);
            fnStep(d, *pSheet);
            // Steps need to press a button only when that button matters. Any sheet still open is
            // cancelled here, or the call that opened it would not return.
            if (!d.isEnded()) d.Press(IDCANCEL);
        });
        // The result is the sheet's own and says whether its Name page saved. A closing Cancel
        // does not undo an earlier Apply, so 1 can come back even though the helper cancelled.
        return pkRepoCallbacks()->fShowObjectDetails(pObj, &frame());
    }
    static std::vector<std::string> Titles(ObjectDetailsPropertySheet& sheet)
    {
        std::vector<std::string> titles;
        for (int i = 0; i < sheet.GetPageCount(); ++i) titles.push_back(sheet.PageTitle(i).c_str());
        return titles;
    }
    // Searches by template, as a page's place depends on the object's type. When the sheet has no
    // such page the active one stays, so callers that need a certain page check what they get.
    static void Activate(ObjectDetailsPropertySheet& sheet, int iTemplate)
    {
        for (int i = 0; i < sheet.GetPageCount(); ++i)
            if (sheet.GetPage(i)->GetTemplateID() == iTemplate) sheet.SetActivePage(i);
    }
    // Types into the Name page's edit as the user does: the edit is marked modified.
    static void TypeName(ObjectDetailsPropertySheet& sheet, const char* pszText)
    {
        SingleLineEdit edit(sheet.GetPage(0), kCtlDetailsName);
        edit.SetText(pszText);
        edit.SetModified(1);
        // The page needs its mark as well as the edit, as a text set by a program does not count
        // as typing. Without the marks the sheet could take the page for untouched and save no
        // name.
        sheet.GetPage(0)->SetModified(1);
    }
    static RyString NameText(ObjectDetailsPropertySheet& sheet, int iId)
    {
        return SingleLineEdit(sheet.GetPage(0), iId).GetText();
    }
    // The Information page's lines by property: value and comment, trailing blanks cut.
    static std::map<std::string, std::pair<std::string, std::string>> InfoLines(ObjectDetailsPropertySheet& sheet)
    {
        Activate(sheet, kDlgObjDetailsInformation);
        std::map<std::string, std::pair<std::string, std::string>> rows;
        auto* pPage = dynamic_cast<ObjectDetailsInformationPage*>(sheet.GetActivePage());
        // A sheet without the page or its grid gives an empty map, so the expectations on the
        // lines fail rather than the test crash.
        if (!pPage || !pPage->pkGetGrid()) return rows;
        JnWinHgrid& grid = *pPage->pkGetGrid();
        for (int i = 0; i < grid.GetCount(); ++i) {
            // Cells lie one after another behind 4 leading bytes: the property takes 33 bytes at
            // 4, the value 128 at 37 and the comment 128 at 165. If the page's columns change,
            // these widths must change with them.
            unsigned char record[kJnGridMaxRecord] = {};
            grid.GetRecord(record, i);
            const char* p = reinterpret_cast<const char*>(record + 4);
            std::string strProperty = Trim(std::string(p, strnlen(p, 33)));
            p += 33;
            std::string strValue = Trim(std::string(p, strnlen(p, 128)));
            p += 128;
            // Lines are kept by property, so of two with the same name the later one would stay.
            rows[strProperty] = {strValue, Trim(std::string(p, strnlen(p, 128)))};
        }
        return rows;
    }
    // Gives null both when the sheet lacks the page and when the page is of another class, as the
    // cast is made on whatever page is active afterwards.
    template <class P> static P* Page(ObjectDetailsPropertySheet& sheet, int iTemplate)
    {
        Activate(sheet, iTemplate);
        return dynamic_cast<P*>(sheet.GetActivePage());
    }
    // The object's own text of the type, "" without one.
    static std::string OwnText(JnObj* pObj, PropType eType)
    {
        JnLargeProperty* pProp = pObj->pkFindLargeProperty(eType, 1);
        // The text is a new array that the caller owns. An empty text and no property both come
        // out as "", so tests that care about the difference also ask whether the object has the
        // property.
        std::unique_ptr<char[]> pText(pProp ? pProp->pszGetText() : nullptr);
        return pText ? std::string(pText.get()) : std::string();
    }
    std::string TempPath(const char* pszName)
    {
        // One folder is shared by the tests, so file names must differ between tests that could
        // disturb each other. An empty name gives the path of the folder itself, which the tests
        // use as a file that cannot be read.
        std::filesystem::path dir = std::filesystem::path(testing::TempDir()) / "objdetails";
        std::filesystem::create_directories(dir);
        return (dir / pszName).string();
    }
    // A picture file of one colour.
    std::string PictureFile(const char* pszName, QColor colour)
    {
        const std::string strPath = TempPath(pszName);
        // The picture is not square and not of the stored size, so it has to be fitted to 16 by
        // 16. With one colour throughout, the middle pixel is that colour whichever way it is
        // fitted.
        QImage image(20, 12, QImage::Format_RGB32);
        image.fill(colour);
        EXPECT_TRUE(image.save(QString::fromStdString(strPath)));
        return strPath;
    }
    ScriptedUi m_ui;
};

// A page's controls as the user works them: a control that is disabled or hidden fails.
class PageUser {
public:
    // Keeps a plain pointer to the page and does not own it, so it must not outlive the step in
    // which the page was reached. The tests make a new one after changing pages.
    explicit PageUser(Window* pPage) : m_pPage(pPage) {}
    void Press(int iId)
    {
        // Goes through a real click, so the page's own handling runs. A control that is there but
        // is not a button is passed over without a failure.
        if (auto* p = qobject_cast<QAbstractButton*>(Usable(iId))) p->click();
    }
    void Type(int iId, const char* pszText)
    {
        if (QWidget* w = Usable(iId)) RyTypeText(w, pszText);
    }
    void Choose(int iId, int iIndex)
    {
        if (QWidget* w = Usable(iId)) {
            EXPECT_TRUE(RyChooseItem(w, iIndex));
        }
    }
    // The reading calls do not go through the check for use: a test must be able to ask about a
    // disabled control.
    int isEnabled(int iId) const { return Control(m_pPage, iId).isEnabled(); }
    int isChecked(int iId) const { return CheckBox(m_pPage, iId).isChecked(); }
    int Count(int iId) const { return ListBox(m_pPage, iId).GetCount(); }
    RyString ItemText(int iId, int i) const { return ListBox(m_pPage, iId).GetString(i); }

private:
    // Reports the failure and returns null, so the action is left out but the step goes on and the
    // dialog can still be closed.
    QWidget* Usable(int iId)
    {
        QWidget* w = Control(m_pPage, iId).Handle();
        if (!w || !w->isEnabled()) {
            ADD_FAILURE() << "control " << iId << " is missing or disabled";
            return nullptr;
        }
        return w;
    }
    Window* m_pPage;
};

// The colour at the centre of the object's 16 by 16 picture; 0 without a picture.
QRgb PictureCentre(JnObj* pObj)
{
    RyString strName;
    std::unique_ptr<Bitmap> pBitmap(pObj->LoadPicture(strName, 16, 16, RGB(255, 255, 255), 0));
    // Without a picture the result is 0, which is also black; the tests therefore use red, green
    // and blue. The mask drops the alpha byte.
    return pBitmap && !pBitmap->isNull() ? pBitmap->Image().pixel(8, 8) & 0xFFFFFF : 0;
}
} // namespace

TEST_F(ObjectDetailsTest, TheSheetHasThePagesOfTheObjectsType)
{
    // Made first because the value "Red" in the table needs its field as its owner.
    JnObj* pField = Obj("Colour", pk_TYPE_Field);
    struct Case {
        JnObj* pObj;
        std::vector<std::string> titles;
        bool fReadOnly = false;
    };
    const std::vector<std::string> base = {"Name", "Information", "Security"};
    // Takes the three pages that each type has and adds the type's own behind them, so the table
    // names only the difference and the order is checked too.
    auto with = [&](std::vector<std::string> more) {
        std::vector<std::string> v = base;
        v.insert(v.end(), more.begin(), more.end());
        return v;
    };
    const Case cases[] = {
        {Obj("Keys Test", pk_TYPE_System), base, true},
        {Obj("Customer"), with({"Narrative"})},
        {Obj("Ship Order", pk_TYPE_Function), with({"Narrative", "Parameters"})},
        {pField, with({"Narrative", "Values"})},
        {Obj("Red", pk_TYPE_Value, pField), with({"Narrative", "Literal"})},
        {Obj("Heading", pk_TYPE_Label), with({"Narrative", "Literal"})},
        {Obj("Out Of Stock", pk_TYPE_Message), with({"Narrative", "Message"})},
        {Obj("Helpers", pk_TYPE_SourceCode), with({"Narrative", "Source code"})},
    };
    for (const Case& c : cases) {
        ASSERT_NE(c.pObj, nullptr);
        SCOPED_TRACE(FullName(c.pObj));
        std::vector<std::string> titles;
        // Each sheet is closed by the helper's Cancel with nothing saved, so the result is 0 for
        // each type. The read-only flag changes the expected caption, so it is checked by the
        // sheet being found at all.
        EXPECT_EQ(Details(
                      c.pObj, [&](RyDialogDriver&, ObjectDetailsPropertySheet& sheet) { titles = Titles(sheet); },
                      c.fReadOnly),
                  0);
        EXPECT_EQ(titles, c.titles);
        EXPECT_EQ(m_ui.Pending(), 0);
    }
}

TEST_F(ObjectDetailsTest, TheResultSaysWhetherTheNamePageSaved)
{
    JnObj* pObj = Obj("Customer");
    struct Case {
        const char* pszTyped; // null: nothing typed
        std::vector<int> presses;
        int iResult;
    };
    // The cases work on one object, one after another. The typed "Patron" is lost with Cancel;
    // "Client" is applied and the Cancel after it does not take it back; an OK with nothing typed
    // still counts as a save and gives 1.
    const Case cases[] = {
        {nullptr, {IDCANCEL}, 0},
        {"Patron", {IDCANCEL}, 0},
        {"Client", {ID_APPLY_NOW, IDCANCEL}, 1},
        {nullptr, {IDOK}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszTyped ? c.pszTyped : "nothing typed");
        const std::string strBefore = pObj->pszGetName();
        EXPECT_EQ(Details(pObj,
                          [&](RyDialogDriver& d, ObjectDetailsPropertySheet& sheet) {
                              if (c.pszTyped) TypeName(sheet, c.pszTyped);
                              for (int iId : c.presses) d.Press(iId);
                          }),
                  c.iResult);
        // The name changes only when the case both typed something and saved. In the last case the
        // result is 1 but nothing was typed, so the name stays "Client" from the case before.
        EXPECT_EQ(pObj->pszGetName(), c.iResult && c.pszTyped ? std::string(c.pszTyped) : strBefore);
    }
}

TEST_F(ObjectDetailsTest, TriplesAndObjectsNotStoredGetNoSheet)
{
    JnTriple* pTriple = Trp(Obj("Order"), pk_VERB_EntRefersEnt, Obj("Customer"));
    ASSERT_NE(pTriple, nullptr);
    // A triple's details are its relationship qualifier; cancelled, nothing changed.
    m_ui.Dialog(kDlgRelQualifier, [](RyDialogDriver& d) { d.Press(IDCANCEL); });
    EXPECT_EQ(pkRepoCallbacks()->fShowObjectDetails(pTriple, &frame()), 0);
    JnObj* pGone = Obj("Gone");
    JnContainer<JnObj> objects;
    objects.AddToTail(pGone);
    JnContainer<JnDeleteBucket> buckets;
    // The object is taken out of the model but can still be asked about: the next lines check that
    // it is no longer stored and then ask for its details.
    ASSERT_TRUE(mdl()->fDeleteObjects(&objects, &buckets, nullptr));
    buckets.FlushData();
    ASSERT_FALSE(pGone->fIsStored());
    // No step is queued for this call. It must return 0 by itself, without a dialog waiting for an
    // answer.
    EXPECT_EQ(pkRepoCallbacks()->fShowObjectDetails(pGone, &frame()), 0);
    EXPECT_EQ(m_ui.Pending(), 0) << "no sheet was shown";
}

TEST_F(ObjectDetailsTest, AValuesOrLabelsEditorIsTheSheetOverTheMainFrame)
{
    JnObj* pLabel = Obj("Heading", pk_TYPE_Label);
    ASSERT_NE(pLabel, nullptr);
    Window* pParent = nullptr;
    m_ui.DialogCaption(("Details for " + FullName(pLabel)).c_str(), [&](RyDialogDriver& d) {
        // The parent is noted while the dialog is open, since the dialog cannot be asked once it
        // has closed. It is compared with the main frame afterwards.
        pParent = d.Dialog()->Parent();
        d.Press(IDCANCEL);
    });
    // The object's editor is started here and not the details call, so this covers the way by
    // which a label without a diagram gets to the same sheet.
    pLabel->EditDiagram();
    EXPECT_EQ(m_ui.Pending(), 0) << "the sheet was shown";
    EXPECT_EQ(pParent, static_cast<Window*>(JnAppMainFrame()));
}

TEST_F(ObjectDetailsTest, TheNamePageRenamesAndRetitlesTheSheet)
{
    JnObj* pObj = Obj("Buyer");
    RyString strCaption;
    EXPECT_EQ(Details(pObj,
                      [&](RyDialogDriver& d, ObjectDetailsPropertySheet& sheet) {
                          EXPECT_EQ(NameText(sheet, kCtlDetailsName), RyString("Buyer"));
                          EXPECT_EQ(NameText(sheet, kCtlDetailsFullName), RyString(FullName(pObj).c_str()));
                          EXPECT_FALSE(Control(sheet.GetPage(0), kCtlDetailsExpiry).isVisible()) << "not a list";
                          TypeName(sheet, "Client");
                          d.Press(ID_APPLY_NOW);
                          // The caption is read after Apply while the sheet is still open: the
                          // rename must show at once, not the next time the sheet is opened. The
                          // helper's Cancel follows, and the result is still 1 because Apply
                          // saved.
                          strCaption = sheet.GetCaption();
                      }),
              1);
    EXPECT_STREQ(pObj->pszGetName(), "Client");
    EXPECT_EQ(strCaption, RyString(("Details for " + FullName(pObj)).c_str()));
}

TEST_F(ObjectDetailsTest, ARefusedNameKeepsTheSheetOpenOnTheNamePageWithWhatWasTyped)
{
    JnObj* pObj = Obj("Supplier");
    // The script counts beeps over its whole life, so the test compares with the count from before
    // the refused name.
    const int iBeeps = m_ui.iBeeps;
    EXPECT_EQ(Details(pObj,
                      [&](RyDialogDriver& d, ObjectDetailsPropertySheet& sheet) {
                          TypeName(sheet, "A|B");
                          // The sheet is left on another page before OK, so the check below shows
                          // that the refusal brings the Name page back to the front and does not
                          // just leave it there.
                          Activate(sheet, kDlgObjDetailsInformation);
                          d.Press(IDOK);
                          EXPECT_FALSE(d.isEnded());
                          EXPECT_EQ(sheet.GetActivePage()->GetTemplateID(), kDlgObjDetailsName);
                          EXPECT_EQ(NameText(sheet, kCtlDetailsName), RyString("A|B"));
                      }),
              1)
        << "the page saved once, though it saved nothing";
    EXPECT_EQ(m_ui.iBeeps, iBeeps + 1);
    EXPECT_STREQ(pObj->pszGetName(), "Supplier");
}

TEST_F(ObjectDetailsTest, TheInformationPageShowsTheDetailsLines)
{
    struct Case {
        JnObj* pObj;
        bool fPackage;
        const char* pszLargeProperty; // null: none expected
    };
    const Case cases[] = {
        {Obj("Ship Order", pk_TYPE_Function), true, nullptr},
        {Obj("Customer"), false, nullptr},
        {Obj("Weekly", pk_TYPE_List), false, "List Large Property"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(FullName(c.pObj));
        std::map<std::string, std::pair<std::string, std::string>> rows;
        Details(c.pObj, [&](RyDialogDriver&, ObjectDetailsPropertySheet& sheet) { rows = InfoLines(sheet); });
        char szName[JnObj::kNameBufLen] = "";
        // The map makes an empty line for a property it lacks, so a line that should be there
        // fails against its text. Lines that should not be there are tested by count, which adds
        // nothing.
        EXPECT_EQ(rows["Full Name"].first, c.pObj->pszName(szName, 0, nullptr));
        EXPECT_EQ(rows.count("Package"), c.fPackage ? 1u : 0u);
        EXPECT_EQ(rows["Newly Created"].first, "Yes");
        EXPECT_EQ(rows["Modified"].first, "No");
        EXPECT_EQ(rows["Triples Extracted"].first, "No");
        EXPECT_EQ(rows.count("Created By"), 0u) << "a new object";
        EXPECT_EQ(rows["Help Topic"].first, "No");
        if (c.pszLargeProperty) {
            EXPECT_EQ(rows[c.pszLargeProperty].first, "No");
        }
        const std::string strName = rows["Surrogate Name"].first;
        // Checked with an assertion, since the next lines take the first character and the rest
        // apart.
        ASSERT_FALSE(strName.empty());
        EXPECT_EQ(strName[0], 'S');
        // Behind the letter S stands the surrogate in base 36, with letters as the digits from ten
        // up. "SZZ", for example, would be read as 35 times 36 plus 35, which is 1295.
        EXPECT_EQ(std::stol(strName.substr(1), nullptr, 36), c.pObj->surGetSurrogate());
    }
}

TEST_F(ObjectDetailsTest, AListsExpiryDateIsWrittenOnlyWhenItChanges)
{
    JnObj* pList = Obj("Monthly", pk_TYPE_List);
    auto namePage = [](ObjectDetailsPropertySheet& sheet) { return sheet.GetPage(0); };
    // The change count shows whether anything was written, even where the object would look the
    // same afterwards.
    int iCount = mdl()->ChangeCount();
    Details(pList, [&](RyDialogDriver& d, ObjectDetailsPropertySheet& sheet) {
        EXPECT_TRUE(CheckBox(namePage(sheet), kCtlDetailsNoExpiry).isChecked());
        EXPECT_TRUE(Control(namePage(sheet), kCtlDetailsExpiry).isVisible());
        // Apply with the box still ticked and no date stored has nothing to remove, so the model
        // must not count as changed.
        d.Press(ID_APPLY_NOW);
    });
    EXPECT_EQ(mdl()->ChangeCount(), iCount) << "no date to remove";
    EXPECT_EQ(pList->pkFindLargeProperty(LP_EXPIRYDATE, 1), nullptr);

    Details(pList, [&](RyDialogDriver& d, ObjectDetailsPropertySheet& sheet) {
        // The box is cleared before the date is set, in the order a user has to do it: while it is
        // ticked the list has no date.
        CheckBox(namePage(sheet), kCtlDetailsNoExpiry).SetChecked(0);
        DateEdit(namePage(sheet), kCtlDetailsExpiry).SetDate(2027, 3, 15);
        d.Press(IDOK);
    });
    JnLargeProperty* pProp = pList->pkFindLargeProperty(LP_EXPIRYDATE, 1);
    ASSERT_NE(pProp, nullptr);
    std::unique_ptr<unsigned char[]> pBlock(static_cast<unsigned char*>(pProp->pGetDataBlock()));
    ASSERT_TRUE(pBlock);
    // The block begins with four little-endian words in the order of a Windows SYSTEMTIME: year,
    // month, day of the week and day. Sunday is 0, so Monday, 15 March 2027, has 1 at offset 4 and
    // 15 at offset 6.
    EXPECT_EQ(RyGetLE16(pBlock.get()), 2027);
    EXPECT_EQ(RyGetLE16(pBlock.get() + 2), 3);
    EXPECT_EQ(RyGetLE16(pBlock.get() + 4), 1) << "a Monday";
    EXPECT_EQ(RyGetLE16(pBlock.get() + 6), 15);

    iCount = mdl()->ChangeCount();
    const LONG lLength = pProp->iGetLength();
    Details(pList, [&](RyDialogDriver& d, ObjectDetailsPropertySheet& sheet) {
        EXPECT_FALSE(CheckBox(namePage(sheet), kCtlDetailsNoExpiry).isChecked());
        int iYear = 0, iMonth = 0, iDay = 0;
        DateEdit(namePage(sheet), kCtlDetailsExpiry).GetDate(iYear, iMonth, iDay);
        // The three parts are put into one number so a single check covers them: 2027 times 10000,
        // plus 3 times 100, plus 15, is 20270315.
        EXPECT_EQ(iYear * 10000 + iMonth * 100 + iDay, 20270315);
        // Setting the same date again is an action of the user all the same. It must be compared
        // with the stored date and not written just because the control was touched.
        DateEdit(namePage(sheet), kCtlDetailsExpiry).SetDate(2027, 3, 15);
        d.Press(ID_APPLY_NOW);
    });
    EXPECT_EQ(mdl()->ChangeCount(), iCount) << "the same date again";
    // The same property object and length as before: the date was neither replaced by a new
    // property nor written longer.
    EXPECT_EQ(pList->pkFindLargeProperty(LP_EXPIRYDATE, 1), pProp);
    EXPECT_EQ(pProp->iGetLength(), lLength);

    Details(pList, [&](RyDialogDriver& d, ObjectDetailsPropertySheet& sheet) {
        // Ticking the box and pressing OK is how a date is taken away; the property must go, not
        // stay with an empty date.
        CheckBox(namePage(sheet), kCtlDetailsNoExpiry).SetChecked(1);
        d.Press(IDOK);
    });
    EXPECT_EQ(pList->pkFindLargeProperty(LP_EXPIRYDATE, 1), nullptr);
}

TEST_F(ObjectDetailsTest, AChosenPictureIsStoredOnOkAndADeletedOneGoesOnlyThen)
{
    JnObj* pObj = Obj("Pictured");
    const std::string strRed = PictureFile("red.png", QColor(255, 0, 0));
    Details(pObj, [&](RyDialogDriver& d, ObjectDetailsPropertySheet& sheet) {
        EXPECT_FALSE(PageUser(sheet.GetActivePage()).isEnabled(kCtlDetailsDeletePicture)) << "no picture of its own";
        m_ui.File(strRed.c_str());
        // The answer for the file dialog has to be queued before the press, because the dialog
        // opens during the press.
        PageUser(sheet.GetActivePage()).Press(kCtlDetailsChangePicture);
        auto* pPage = dynamic_cast<ObjectDetailsNamePage*>(sheet.GetPage(0));
        ASSERT_NE(pPage, nullptr);
        // After the choice the page knows of a changed picture and can delete it, but the object
        // gets it only with OK, checked below.
        EXPECT_TRUE(pPage->fIsPictureChanged());
        EXPECT_TRUE(PageUser(sheet.GetActivePage()).isEnabled(kCtlDetailsDeletePicture));
        d.Press(IDOK);
    });
    EXPECT_EQ(m_ui.Pending(), 0);
    ASSERT_TRUE(pObj->fHasRealLP(LP_PICTURE));
    EXPECT_EQ(PictureCentre(pObj), 0xFF0000u);

    // Delete, then Cancel: the picture stays, though its file is gone.
    std::filesystem::remove(strRed);
    Details(pObj, [&](RyDialogDriver& d, ObjectDetailsPropertySheet& sheet) {
        // The picture's file was removed above, and Delete is still offered: the object holds its
        // own copy and does not go back to the file.
        EXPECT_TRUE(PageUser(sheet.GetActivePage()).isEnabled(kCtlDetailsDeletePicture));
        PageUser(sheet.GetActivePage()).Press(kCtlDetailsDeletePicture);
        EXPECT_TRUE(dynamic_cast<ObjectDetailsNamePage*>(sheet.GetPage(0))->fIsPictureDeleted());
        EXPECT_FALSE(PageUser(sheet.GetActivePage()).isEnabled(kCtlDetailsDeletePicture));
        d.Press(IDCANCEL);
    });
    // The page had already counted the picture as deleted and greyed the button; Cancel must drop
    // all that and leave the object's property and its colour as they were.
    EXPECT_TRUE(pObj->fHasRealLP(LP_PICTURE));
    EXPECT_EQ(PictureCentre(pObj), 0xFF0000u);

    Details(pObj, [&](RyDialogDriver& d, ObjectDetailsPropertySheet& sheet) {
        PageUser(sheet.GetActivePage()).Press(kCtlDetailsDeletePicture);
        d.Press(IDOK);
    });
    EXPECT_FALSE(pObj->fHasRealLP(LP_PICTURE));
}

TEST_F(ObjectDetailsTest, AFileThatGivesNoPictureChangesNothing)
{
    JnObj* pObj = Obj("Kept Picture");
    const std::string strBlue = PictureFile("blue.png", QColor(0, 0, 255));
    Details(pObj, [&](RyDialogDriver& d, ObjectDetailsPropertySheet& sheet) {
        m_ui.File(strBlue.c_str());
        PageUser(sheet.GetActivePage()).Press(kCtlDetailsChangePicture);
        d.Press(IDOK);
    });
    // An assertion, as the cases below compare with this picture. Were it not stored, they could
    // not show that it was kept.
    ASSERT_EQ(PictureCentre(pObj), 0x0000FFu);

    const std::string strNoise = TempPath("noise.bmp");
    {
        std::ofstream out(strNoise, std::ios::binary);
        // Bytes from a formula, so the file is the same on each run. The first two are 13 and 252
        // (7919 plus 13 is 7932, and 7932 modulo 256 is 252), while a bitmap file begins with the
        // letters BM.
        for (int i = 0; i < 4096; ++i) out.put(static_cast<char>((i * 7919 + 13) & 0xFF));
    }
    const std::string strMeta = TempPath("drawing.wmf");
    {
        std::ofstream out(strMeta, std::ios::binary);
        out << "not a metafile at all";
    }
    // Four kinds of bad choice: a bitmap by name with other content, a folder, a metafile by name
    // that holds plain text, and a path where there is no file.
    const std::string cases[] = {strNoise, TempPath(""), strMeta, TempPath("missing.ico")};
    for (const std::string& strPath : cases) {
        SCOPED_TRACE(strPath);
        Details(pObj, [&](RyDialogDriver& d, ObjectDetailsPropertySheet& sheet) {
            m_ui.File(strPath.c_str());
            PageUser(sheet.GetActivePage()).Press(kCtlDetailsChangePicture);
            auto* pPage = dynamic_cast<ObjectDetailsNamePage*>(sheet.GetPage(0));
            EXPECT_FALSE(pPage->fIsPictureChanged());
            // The page goes on naming the file of the stored picture, so the bad path is not kept
            // even as text.
            EXPECT_EQ(pPage->PictureFile(), RyString(strBlue.c_str()));
            // OK must still close the sheet: a file that gave no picture is not a reason to
            // refuse, and the blue picture is checked after each case.
            d.Press(IDOK);
            EXPECT_TRUE(d.isEnded());
        });
        EXPECT_EQ(PictureCentre(pObj), 0x0000FFu);
    }
}

TEST_F(ObjectDetailsTest, DeleteObjectClosesTheSheetOnlyWhenConfirmed)
{
    JnObj* pObj = Obj("Doomed");
    // The refusal comes first, since the second pass really deletes the object and nothing could
    // follow it.
    for (int iAnswer : {IDCANCEL, IDOK}) {
        SCOPED_TRACE(iAnswer);
        bool fEnded = false;
        const int iResult = Details(pObj, [&](RyDialogDriver& d, ObjectDetailsPropertySheet& sheet) {
            // Delete asks in two steps, and both answers are queued before the press. The first
            // dialog is accepted in both passes; the second decides.
            m_ui.Dialog(kDlgRippleDelete, [](RyDialogDriver& ripple) { ripple.Press(IDOK); });
            m_ui.Dialog(kDlgConfirmDelete, [&](RyDialogDriver& confirm) { confirm.Press(iAnswer); });
            PageUser(sheet.GetActivePage()).Press(kCtlDetailsDeleteObject);
            // Read right after the press and inside the step, because the helper cancels a sheet
            // that is still open and would hide the difference.
            fEnded = d.isEnded();
        });
        // The result tells of a save on the Name page, so it is 0 even in the pass in which the
        // object was deleted.
        EXPECT_EQ(iResult, 0);
        EXPECT_EQ(fEnded, iAnswer == IDOK);
        EXPECT_EQ(pObj->fIsStored() != 0, iAnswer != IDOK);
        EXPECT_EQ(m_ui.Pending(), 0);
    }
}

TEST_F(ObjectDetailsTest, ANameOf300CharactersIsReadAsItsFirst255)
{
    JnObj* pObj = Obj("Short");
    // One letter repeated makes the length that was read visible in a message: a message with 255
    // of them in a row but not 256 shows where the name was cut.
    const std::string strLong(300, 'N');
    const int iBeeps = m_ui.iBeeps;
    Details(pObj, [&](RyDialogDriver& d, ObjectDetailsPropertySheet& sheet) {
        TypeName(sheet, strLong.c_str());
        d.Press(IDOK);
        // Being cut to 255 characters does not make the name acceptable. It is refused like any
        // bad name, and the old one stays.
        EXPECT_FALSE(d.isEnded()) << "too long a name";
    });
    EXPECT_EQ(m_ui.iBeeps, iBeeps + 1);
    EXPECT_STREQ(pObj->pszGetName(), "Short");
    // The name check's message names what was read.
    EXPECT_EQ(Messages(strLong.substr(0, 255).c_str()), 1);
    EXPECT_EQ(Messages(strLong.substr(0, 256).c_str()), 0);
}

TEST_F(ObjectDetailsTest, TheSecurityPageSetsThePermissionAndMarksOnlyATakenChange)
{
    JnObj* pObj = Obj("Guarded");
    struct Case {
        const char* pszWhat;
        std::function<void(PageUser&)> fnAct;
        bool fChanged;
    };
    // The cases build on one another. "World" is set and saved in the second; the third goes to
    // the user's defaults and back to the object's own permission, which ends where it began but
    // still counts as a change.
    const Case cases[] = {
        {"nothing", [](PageUser&) {}, false},
        {"World", [](PageUser& p) { p.Press(kCtlDetailsPermWorld); }, true},
        {"User, then Object",
         [](PageUser& p) {
             p.Press(kCtlDetailsFromUser);
             p.Press(kCtlDetailsFromObject);
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszWhat);
        // Both counts are taken anew for each case, so a case is judged by what it adds and not by
        // what earlier ones left.
        const int iBefore = mdl()->ChangeCount();
        const int nBefore = Messages("Owner / Permissions changed for object, 'Entity: Guarded'");
        Details(pObj, [&](RyDialogDriver& d, ObjectDetailsPropertySheet& sheet) {
            auto* pPage = Page<ObjectDetailsSecurityPage>(sheet, kDlgObjDetailsSecurity);
            ASSERT_NE(pPage, nullptr);
            // The list of owners must start on the object's present user, or an OK with nothing
            // done could hand the object to someone else.
            EXPECT_TRUE(pPage->Owners().GetCurrentItem() == pObj->pkGetUser());
            PageUser user(pPage);
            c.fnAct(user);
            d.Press(IDOK);
        });
        EXPECT_EQ(mdl()->ChangeCount() != iBefore, c.fChanged) << "the model marked changed";
        EXPECT_EQ(Messages("Owner / Permissions changed for object, 'Entity: Guarded'") - nBefore, c.fChanged ? 1 : 0);
    }
    int fOwner = 0, fGroup = 0, fAll = 0;
    pObj->GetPermission(fOwner, fGroup, fAll);
    // Still set after the third case, which shows that "Object" brought back the saved permission
    // and not the user's defaults.
    EXPECT_TRUE(fAll);

    // "User" takes the first default option set: option 4 checks Group.
    const int aiOld[] = {JnIntOptions::GetIntOption(3), JnIntOptions::GetIntOption(4), JnIntOptions::GetIntOption(5)};
    JnIntOptions::SetIntOption(3, 0);
    JnIntOptions::SetIntOption(4, 1);
    JnIntOptions::SetIntOption(5, 1);
    Details(pObj, [&](RyDialogDriver&, ObjectDetailsPropertySheet& sheet) {
        Page<ObjectDetailsSecurityPage>(sheet, kDlgObjDetailsSecurity);
        EXPECT_TRUE(PageUser(sheet.GetActivePage()).isChecked(kCtlDetailsPermWorld));
        // The way back to the object's permission is offered only once the user's defaults have
        // been taken, so it is disabled at first and enabled after the press below.
        EXPECT_FALSE(PageUser(sheet.GetActivePage()).isEnabled(kCtlDetailsFromObject));
        PageUser(sheet.GetActivePage()).Press(kCtlDetailsFromUser);
        EXPECT_TRUE(PageUser(sheet.GetActivePage()).isChecked(kCtlDetailsPermGroup));
        EXPECT_FALSE(PageUser(sheet.GetActivePage()).isChecked(kCtlDetailsPermWorld));
        EXPECT_TRUE(PageUser(sheet.GetActivePage()).isEnabled(kCtlDetailsFromObject));
        PageUser(sheet.GetActivePage()).Press(kCtlDetailsFromObject);
        EXPECT_TRUE(PageUser(sheet.GetActivePage()).isChecked(kCtlDetailsPermWorld));
    });
    for (int i = 0; i < 3; ++i) JnIntOptions::SetIntOption(3 + i, aiOld[i]);
}

TEST_F(ObjectDetailsTest, TheNarrativePageOverridesAndRevertsToTheInheritedText)
{
    JnObj* pParent = Obj("Party");
    JnObj* pChild = Obj("Person");
    Trp(pChild, pk_VERB_EntIsEnt, pParent);
    // The length is given without a terminator: the sentence has 21 characters.
    ASSERT_TRUE(pParent->SaveFromBuf(LP_NARRATIVE, "Someone we deal with.", 21));
    auto edit = [](ObjectDetailsPropertySheet& sheet) {
        return MultiLineEdit(sheet.GetActivePage(), kCtlDetailsNarrative).GetText();
    };
    Details(pChild, [&](RyDialogDriver& d, ObjectDetailsPropertySheet& sheet) {
        Activate(sheet, kDlgObjDetailsNarrative);
        EXPECT_EQ(edit(sheet), RyString("Someone we deal with."));
        EXPECT_FALSE(PageUser(sheet.GetActivePage()).isChecked(kCtlDetailsNarrativeOverride));
        // While the text is inherited, the box is clear and cannot be ticked by hand. Typing a
        // text of its own ticks and enables it.
        EXPECT_FALSE(PageUser(sheet.GetActivePage()).isEnabled(kCtlDetailsNarrativeOverride));
        PageUser(sheet.GetActivePage()).Type(kCtlDetailsNarrative, "A person we know.");
        EXPECT_TRUE(PageUser(sheet.GetActivePage()).isChecked(kCtlDetailsNarrativeOverride));
        EXPECT_TRUE(PageUser(sheet.GetActivePage()).isEnabled(kCtlDetailsNarrativeOverride));
        d.Press(IDOK);
    });
    EXPECT_EQ(OwnText(pChild, LP_NARRATIVE), "A person we know.");

    Details(pChild, [&](RyDialogDriver& d, ObjectDetailsPropertySheet& sheet) {
        Activate(sheet, kDlgObjDetailsNarrative);
        EXPECT_TRUE(PageUser(sheet.GetActivePage()).isChecked(kCtlDetailsNarrativeOverride));
        // Emptying the text is how the user gives up the child's own narrative. The page answers
        // at once with the parent's text and clears the box, before anything is saved.
        PageUser(sheet.GetActivePage()).Type(kCtlDetailsNarrative, "");
        EXPECT_EQ(edit(sheet), RyString("Someone we deal with.")) << "the inherited text at once";
        EXPECT_FALSE(PageUser(sheet.GetActivePage()).isChecked(kCtlDetailsNarrativeOverride));
        d.Press(ID_APPLY_NOW);
        // Checked after Apply with the sheet still open: the parent's text on display must not
        // have been saved as the child's own.
        EXPECT_EQ(OwnText(pChild, LP_NARRATIVE), "");
    });
    // The own text above is "" for an empty property too; this makes sure the property itself is
    // gone.
    EXPECT_FALSE(pChild->fHasRealLP(LP_NARRATIVE));
}

TEST_F(ObjectDetailsTest, ALiteralWarnsOfEmptyAndDuplicateLiteralsOfTheFieldsValues)
{
    JnObj* pField = Obj("Size", pk_TYPE_Field);
    JnObj* pSmall = Obj("Small", pk_TYPE_Value, pField);
    JnObj* pLarge = Obj("Large", pk_TYPE_Value, pField);
    // Making a value with the field as its owner does not list it under the field here; the link
    // is made separately, and the literals are compared among the values so linked.
    Trp(pField, pk_VERB_FldValueVal, pSmall);
    Trp(pField, pk_VERB_FldValueVal, pLarge);
    ASSERT_TRUE(pSmall->SaveFromBuf(LP_VALUE, "S", 1));
    struct Case {
        const char* pszLiteral;
        const char* pszWarning; // null: none
    };
    // The other value has the literal "S". An empty literal gives the first warning, a second "S"
    // gives the one for duplicates, and "L" is neither and gives none.
    const Case cases[] = {{"", "has one or more Null literals."}, {"S", "has duplicate literals."}, {"L", nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszLiteral);
        Details(pLarge, [&](RyDialogDriver& d, ObjectDetailsPropertySheet& sheet) {
            Activate(sheet, kDlgObjDetailsLiteral);
            PageUser(sheet.GetActivePage()).Type(kCtlDetailsLiteral, c.pszLiteral);
            // Queued in the step just before OK, as the warning comes while the page saves. In the
            // last case nothing is queued, so an unexpected warning would have no answer.
            if (c.pszWarning) m_ui.Message(c.pszWarning, IDOK);
            d.Press(IDOK);
        });
        EXPECT_EQ(m_ui.Pending(), 0);
        // A warning does not stop the save: the empty and the duplicate literal are stored just
        // like the good one.
        EXPECT_EQ(OwnText(pLarge, LP_VALUE), c.pszLiteral);
    }
}

TEST_F(ObjectDetailsTest, AMessageListsItsParametersAndAClickInsertsThePlaceholder)
{
    JnObj* pMsg = Obj("Too Many", pk_TYPE_Message);
    // The order of the links is the order of the parameters, and so of their numbers.
    for (const char* pszField : {"Quantity", "Maximum", "Product Code"})
        Trp(pMsg, pk_VERB_MsgParameterFld, Obj(pszField, pk_TYPE_Field));
    Details(pMsg, [&](RyDialogDriver& d, ObjectDetailsPropertySheet& sheet) {
        // A message uses the same page template as source code, with a page class of its own
        // behind it, which the cast below relies on.
        Activate(sheet, kDlgObjDetailsSourceCode);
        ASSERT_EQ(PageUser(sheet.GetActivePage()).Count(kCtlDetailsParameters), 3);
        for (int i = 0; i < 3; ++i) {
            const std::string strLine = PageUser(sheet.GetActivePage()).ItemText(kCtlDetailsParameters, i).c_str();
            // A search that may only match at position 0 is a test of how the line starts: the
            // first line begins with "&(1:)" and a blank, and the field's text follows.
            EXPECT_EQ(strLine.rfind("&(" + std::to_string(i + 1) + ":) ", 0), 0u) << strLine;
        }
        PageUser(sheet.GetActivePage()).Type(kCtlDetailsSourceText, "Ordered ");
        PageUser(sheet.GetActivePage()).Choose(kCtlDetailsParameters, 1);
        // Choosing index 1 selects the second line, but the insertion comes with a double click,
        // so that notification is handed to the page directly. Index 1 is parameter 2, hence
        // "&(2:)" behind the typed text.
        ControlEvt click(kCtlDetailsParameters, LBN_DBLCLK, nullptr, nullptr);
        dynamic_cast<ObjectDetailsSourceCodeMessagePage*>(sheet.GetActivePage())->ListBoxClk(click);
        EXPECT_EQ(MultiLineEdit(sheet.GetActivePage(), kCtlDetailsSourceText).GetText(), RyString("Ordered &(2:)"));
        d.Press(IDOK);
    });
    EXPECT_EQ(OwnText(pMsg, LP_MESSAGE), "Ordered &(2:)");
}

namespace {
// The rows of a grid, each cell with its trailing blanks cut.
std::vector<std::vector<std::string>> GridRows(JnWinHgrid& grid, std::vector<int> widths)
{
    // The widths are those of the page's columns, in order. The cells start behind 4 leading
    // bytes, so with two columns of 128 they lie at 4 and 132. The widths and those 4 bytes
    // together must fit in the record, and a wrong width shifts each cell after it.
    std::vector<std::vector<std::string>> rows;
    for (int i = 0; i < grid.GetCount(); ++i) {
        unsigned char record[kJnGridMaxRecord] = {};
        grid.GetRecord(record, i);
        const char* p = reinterpret_cast<const char*>(record + 4);
        std::vector<std::string> cells;
        for (int iWidth : widths) {
            cells.push_back(Trim(std::string(p, strnlen(p, static_cast<size_t>(iWidth)))));
            p += iWidth;
        }
        rows.push_back(cells);
    }
    return rows;
}
} // namespace

TEST_F(ObjectDetailsTest, NewValuesAreNumberedAndACancelledOneLeavesNothing)
{
    JnObj* pField = Obj("Grade", pk_TYPE_Field);
    // Opens the details anew on each call, so it tells what was really kept and not what an open
    // page happens to show.
    auto values = [&]() {
        std::vector<std::string> names;
        Details(pField, [&](RyDialogDriver&, ObjectDetailsPropertySheet& sheet) {
            auto* pPage = Page<ObjectDetailsFieldValuesPage>(sheet, kDlgObjDetailsValues);
            for (auto& row : GridRows(*pPage->pkGetGrid(), {128, 128})) names.push_back(row[0]);
        });
        return names;
    };
    Details(pField, [&](RyDialogDriver&, ObjectDetailsPropertySheet& sheet) {
        Page<ObjectDetailsFieldValuesPage>(sheet, kDlgObjDetailsValues);
        EXPECT_TRUE(PageUser(sheet.GetActivePage()).isEnabled(kCtlDetailsNewValue));
        EXPECT_FALSE(PageUser(sheet.GetActivePage()).isEnabled(kCtlDetailsEditValue)) << "no values";
        EXPECT_FALSE(PageUser(sheet.GetActivePage()).isEnabled(kCtlDetailsDeleteValue));
        EXPECT_FALSE(PageUser(sheet.GetActivePage()).isEnabled(kCtlDetailsAssignNumbers));
        // The first new value gets number 000. Its own sheet opens over the field's, and
        // cancelling that sheet must take the value away again.
        m_ui.DialogCaption("Details for Value: Grade.**** New Value (000) ****",
                           [](RyDialogDriver& value) { value.Press(IDCANCEL); });
        PageUser(sheet.GetActivePage()).Press(kCtlDetailsNewValue);
        // With the new value gone the grid is empty again, so there is still nothing to edit.
        EXPECT_FALSE(PageUser(sheet.GetActivePage()).isEnabled(kCtlDetailsEditValue));
    });
    EXPECT_EQ(m_ui.Pending(), 0);
    EXPECT_EQ(values(), std::vector<std::string>{});

    Details(pField, [&](RyDialogDriver&, ObjectDetailsPropertySheet& sheet) {
        Page<ObjectDetailsFieldValuesPage>(sheet, kDlgObjDetailsValues);
        // The steps are queued in the order of the two presses. Counting begins at 000 again, as
        // the cancelled value left no name behind; the second gets 001 because the first now
        // exists.
        for (const char* pszNumber : {"000", "001"})
            m_ui.DialogCaption(
                ("Details for Value: Grade.**** New Value (" + std::string(pszNumber) + ") ****").c_str(),
                [](RyDialogDriver& value) { value.Press(IDOK); });
        PageUser(sheet.GetActivePage()).Press(kCtlDetailsNewValue);
        PageUser(sheet.GetActivePage()).Press(kCtlDetailsNewValue);
        EXPECT_TRUE(PageUser(sheet.GetActivePage()).isEnabled(kCtlDetailsEditValue));
    });
    EXPECT_EQ(m_ui.Pending(), 0);
    EXPECT_EQ(values(), (std::vector<std::string>{"**** New Value (000) ****", "**** New Value (001) ****"}));
}

TEST_F(ObjectDetailsTest, AssignNumbersWritesOnOkAndWarnsOfNumbersLongerThanTheField)
{
    JnObj* pField = Obj("Rating", pk_TYPE_Field);
    // The field may hold one character, and ten values are the fewest for which numbering from 1
    // gives a number of two: "10".
    Trp(pField, pk_VERB_FldLengthNbr, Obj("1", pk_TYPE_Number));
    std::vector<JnObj*> values;
    for (int i = 0; i < 10; ++i) {
        JnObj* pValue = Obj(("Level " + std::to_string(i)).c_str(), pk_TYPE_Value, pField);
        Trp(pField, pk_VERB_FldValueVal, pValue);
        values.push_back(pValue);
    }
    // Taken before the sheet opens, so the check below counts only the messages of this run.
    const int nBefore = Messages("assigned literal '");
    Details(pField, [&](RyDialogDriver& d, ObjectDetailsPropertySheet& sheet) {
        auto* pPage = Page<ObjectDetailsFieldValuesPage>(sheet, kDlgObjDetailsValues);
        PageUser(sheet.GetActivePage()).Press(kCtlDetailsAssignNumbers);
        auto rows = GridRows(*pPage->pkGetGrid(), {128, 128});
        ASSERT_EQ(rows.size(), 10u);
        // The grid shows the new numbers at once, while the values themselves stay without a
        // literal until OK.
        EXPECT_EQ(rows[9][1], "10");
        EXPECT_EQ(OwnText(values[0], LP_VALUE), "") << "nothing written before OK";
        d.Press(IDOK);
    });
    EXPECT_EQ(Messages("assigned literal '") - nBefore, 1) << "the tenth only";
    EXPECT_EQ(Messages("assigned literal '10' to field of length 1."), 1);
    // The number that is too long is stored as well; the message warns but does not hold it back.
    // Value i gets i + 1, so the tenth has "10".
    for (int i = 0; i < 10; ++i) EXPECT_EQ(OwnText(values[static_cast<size_t>(i)], LP_VALUE), std::to_string(i + 1));
}

TEST_F(ObjectDetailsTest, DeleteValueOfTheThirdRowLeavesTheSecondSelected)
{
    JnObj* pField = Obj("Shade", pk_TYPE_Field);
    for (const char* pszName : {"Light", "Medium", "Dark", "Black"})
        Trp(pField, pk_VERB_FldValueVal, Obj(pszName, pk_TYPE_Value, pField));
    Details(pField, [&](RyDialogDriver&, ObjectDetailsPropertySheet& sheet) {
        auto* pPage = Page<ObjectDetailsFieldValuesPage>(sheet, kDlgObjDetailsValues);
        // Rows count from 0, so index 2 is the third value, "Dark".
        pPage->pkGetGrid()->ChangeCurrentIndex(2);
        m_ui.Dialog(kDlgRippleDelete, [](RyDialogDriver& ripple) { ripple.Press(IDOK); });
        m_ui.Dialog(kDlgConfirmDelete, [](RyDialogDriver& confirm) { confirm.Press(IDOK); });
        PageUser(sheet.GetActivePage()).Press(kCtlDetailsDeleteValue);
        // After the deletion the selection goes to the row before, index 1, "Medium", and not to
        // the value that moved up into the empty place.
        EXPECT_EQ(pPage->pkGetGrid()->Row(), 1);
        std::vector<std::string> names;
        for (auto& row : GridRows(*pPage->pkGetGrid(), {128, 128})) names.push_back(row[0]);
        EXPECT_EQ(names, (std::vector<std::string>{"Light", "Medium", "Black"}));
    });
    EXPECT_EQ(m_ui.Pending(), 0);
}

TEST_F(ObjectDetailsTest, TheParametersPageListsEachParameterFieldWithItsVariable)
{
    JnObj* pFunction = Obj("Total Order", pk_TYPE_Function);
    JnObj* pQuantity = Obj("Order Quantity", pk_TYPE_Field);
    JnObj* pAmount = Obj("Order Amount", pk_TYPE_Field);
    Trp(pFunction, pk_VERB_FncInputFld, pQuantity);
    Trp(pFunction, pk_VERB_FncOutputFld, pAmount);
    std::vector<std::vector<std::string>> rows;
    Details(pFunction, [&](RyDialogDriver&, ObjectDetailsPropertySheet& sheet) {
        auto* pPage = Page<ObjectDetailsFunctionParametersPage>(sheet, kDlgObjDetailsParameters);
        ASSERT_NE(pPage, nullptr);
        ASSERT_NE(pPage->pkGetGrid(), nullptr);
        rows = GridRows(*pPage->pkGetGrid(), {128, 128, 128});
    });
    // The columns are field, variable and kind. No variable was named in the links, so the second
    // column shows the default, which reads the same as the kind.
    EXPECT_EQ(rows, (std::vector<std::vector<std::string>>{{"Order Quantity", "Input", "Input"},
                                                           {"Order Amount", "Output", "Output"}}));
    Details(Obj("No Parameters", pk_TYPE_Function), [&](RyDialogDriver&, ObjectDetailsPropertySheet& sheet) {
        auto* pPage = Page<ObjectDetailsFunctionParametersPage>(sheet, kDlgObjDetailsParameters);
        // A function without parameters still has the page and its grid, with no rows in it.
        EXPECT_EQ(pPage->pkGetGrid()->GetCount(), 0);
    });
}

TEST_F(ObjectDetailsTest, TheNamePageShowsTheFactsOfTheObjectsType)
{
    JnObj* pSized = Obj("Postcode", pk_TYPE_Field);
    Trp(pSized, pk_VERB_FldLengthNbr, Obj("7", pk_TYPE_Number));
    Trp(pSized, pk_VERB_FldTypeSys, Obj("Character", pk_TYPE_System));
    struct Case {
        JnObj* pObj;
        std::vector<std::string> facts; // label and value of each pair shown
    };
    // A field and a function show their facts even when nothing is known, as "Undefined"; an
    // entity has no facts and shows none of the pairs.
    const Case cases[] = {
        {Obj("Bare Field", pk_TYPE_Field), {"Type:", "Undefined", "Length:", "Undefined"}},
        {pSized, {"Type:", "Character", "Length:", "7"}},
        {Obj("Bare Function", pk_TYPE_Function), {"Type:", "Undefined", "Language:", "Undefined"}},
        {Obj("Plain Entity"), {}},
    };
    const int pairs[][2] = {{kCtlDetailsFact1Label, kCtlDetailsFact1},
                            {kCtlDetailsFact2Label, kCtlDetailsFact2},
                            {kCtlDetailsFact3Label, kCtlDetailsFact3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(FullName(c.pObj));
        std::vector<std::string> facts;
        Details(c.pObj, [&](RyDialogDriver&, ObjectDetailsPropertySheet& sheet) {
            Window* pPage = sheet.GetPage(0);
            for (const auto& pair : pairs) {
                // The controls of all three pairs are on the page for each type, and those not
                // used are hidden. So it is visibility, and not presence, that says whether a fact
                // is shown.
                if (!Control(pPage, pair[0]).isVisible()) continue;
                facts.push_back(Control(pPage, pair[0]).GetText().c_str());
                facts.push_back(Control(pPage, pair[1]).GetText().c_str());
            }
        });
        EXPECT_EQ(facts, c.facts);
    }
}

TEST_F(ObjectDetailsTest, ADiagramsTypeFactIsTheTypeItsLayoutNames)
{
    JnMetaData* pMeta = JnAppMetaData();
    ASSERT_NE(pMeta, nullptr);
    constexpr LONG kTypeId = 0x00010007;
    // The type is added to the program's metadata only when it is not there yet, so its number is
    // not entered twice. The metadata receives the new object, and the test does not delete it.
    if (!GetDiagramType(kTypeId)) pMeta->DiagramTypes().Add(new JnDiagramType("Data Flow", "", kTypeId), kTypeId);
    // A layout of the size given, its first field the type id.
    auto layout = [&](const char* pszName, LONG lId, int iSize) {
        JnObj* pDiagram = Obj(pszName, pk_TYPE_Diagram);
        // Size 0 stands for a diagram with no layout property at all, not one with an empty
        // layout.
        if (iSize == 0) return pDiagram;
        JnLargeProperty* pProp = pDiagram->pkGetLargeProperty(LP_DIAGRAM);
        // The rest of the layout is filled with one byte value, so nothing but the type id at the
        // front can lead to a name.
        std::vector<unsigned char> bytes(static_cast<size_t>(iSize), 0x5A);
        // The id is stored with its lowest byte first: 0x00010007 becomes the bytes 07 00 01 00.
        RyPutLE32(bytes.data(), static_cast<uint32_t>(lId));
        JnFileDesc file;
        EXPECT_TRUE(pProp && pProp->fOpen(file, IO_WRITE) && file.fWrite(bytes.data(), iSize));
        // The call gives access to the stored length itself, and the test sets it to the number of
        // bytes written, so the property's length agrees with its data.
        if (pProp) pProp->iGetLength() = iSize;
        return pDiagram;
    };
    const struct {
        JnObj* pObj;
        const char* pszType;
    } cases[] = {
        {layout("No Layout", 0, 0), "Undefined"},
        {layout("Flows", kTypeId, 400), "Data Flow"},
        {layout("Unknown Kind", kTypeId + 1, 400), "Undefined"},
        {layout("Cut Short", kTypeId, 100), "Undefined"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(FullName(c.pObj));
        RyString strFact;
        Details(c.pObj, [&](RyDialogDriver&, ObjectDetailsPropertySheet& sheet) {
            strFact = Control(sheet.GetPage(0), kCtlDetailsFact1).GetText();
        });
        EXPECT_EQ(strFact, RyString(c.pszType));
    }
}

// ---- the older definition dialog, with "Use New Name Dialog" off ----

namespace {
// Uses the same objects and helpers with the older dialog. Its result differs from the sheet's: -1
// when something was saved, and 0 when the dialog was cancelled or OK found nothing to change.
class ObjectDefinitionTest : public ObjectDetailsTest {
protected:
    void SetUp() override
    {
        ObjectDetailsTest::SetUp();
        ASSERT_TRUE(SetDefault("Options", "Use New Name Dialog", 0));
    }
    // Opens the object's details; the step acts on the dialog, then Cancel closes it unless
    // it has ended.
    int Definition(JnObj* pObj, int iTemplate, const std::function<void(RyDialogDriver&)>& fnStep)
    {
        // Queued by template, as the dialog's caption names just the type. The template is thereby
        // checked as well: another one would leave the step pending.
        m_ui.Dialog(iTemplate, [&](RyDialogDriver& d) {
            fnStep(d);
            if (!d.isEnded()) d.Press(IDCANCEL);
        });
        const int iResult = pkRepoCallbacks()->fShowObjectDetails(pObj, &frame());
        // Checked here for each call, so the tests need not do it themselves.
        EXPECT_EQ(m_ui.Pending(), 0) << "the dialog was shown";
        return iResult;
    }
    static void TypeIn(RyDialogDriver& d, int iId, const char* pszText)
    {
        Control edit(d.Dialog(), iId);
        edit.SetText(pszText);
        // As on the sheet, a text set by a program has to be marked, or the dialog could take the
        // edit for untouched.
        edit.SetModified(1);
    }
    static RyString TextOf(RyDialogDriver& d, int iId) { return Control(d.Dialog(), iId).GetText(); }
};
} // namespace

TEST_F(ObjectDefinitionTest, TheTemplateAndCaptionFollowTheObjectsType)
{
    JnObj* pField = Obj("Tint", pk_TYPE_Field);
    struct Case {
        JnObj* pObj;
        int iTemplate;
        const char* pszTextLabel; // null: the template has none to check
        bool fReadOnly = false;
    };
    // The read-only object gets a template without the labels checked below, so its case has no
    // label text. For the others the label over the text says what the text is for that type.
    const Case cases[] = {
        {Obj("Keys Test", pk_TYPE_System), kDlgObjDefConstant, nullptr, true},
        {Obj("Customer"), kDlgObjDefOther, "&Narrative"},
        {pField, kDlgObjDefOther, "&Narrative"},
        {Obj("Blue", pk_TYPE_Value, pField), kDlgObjDefValue, "Literal:"},
        {Obj("Heading", pk_TYPE_Label), kDlgObjDefValue, "&Label"},
        {Obj("Out Of Stock", pk_TYPE_Message), kDlgObjDefMessage, "&Message"},
        {Obj("Helpers", pk_TYPE_SourceCode), kDlgObjDefMessage, "&Source code"},
        {Obj("Weekly", pk_TYPE_List), kDlgObjDefList, "&Narrative"},
    };
    for (const Case& c : cases) {
        ASSERT_NE(c.pObj, nullptr);
        SCOPED_TRACE(FullName(c.pObj));
        // Each case presses OK without a change, and neither the result nor the model may show
        // one.
        const int iCount = mdl()->ChangeCount();
        EXPECT_EQ(Definition(c.pObj, c.iTemplate,
                             [&](RyDialogDriver& d) {
                                 std::string strCaption = c.pObj->pkGetObjType()->pszGetName();
                                 if (c.fReadOnly) strCaption += " [Read Only]";
                                 EXPECT_EQ(d.Caption().str(), strCaption);
                                 EXPECT_EQ(TextOf(d, kCtlObjDefName), RyString(c.pObj->pszGetName()));
                                 if (c.pszTextLabel) {
                                     EXPECT_EQ(TextOf(d, kCtlObjDefTextLabel), RyString(c.pszTextLabel));
                                     EXPECT_EQ(TextOf(d, kCtlObjDefFullName), RyString(FullName(c.pObj).c_str()));
                                 }
                                 EXPECT_EQ(Control(d.Dialog(), kCtlObjDefChangeIcon).isEnabled() != 0, !c.fReadOnly);
                                 d.Press(IDOK);
                             }),
                  0)
            << "an untouched OK";
        EXPECT_EQ(mdl()->ChangeCount(), iCount);
    }
}

TEST_F(ObjectDefinitionTest, ARenameGivesMinusOneAndARefusedNameKeepsTheDialogOpen)
{
    JnObj* pObj = Obj("Shopper");
    const int iBeeps = m_ui.iBeeps;
    // The refused OK leaves the dialog open and the helper cancels it, so the result is 0. The
    // sheet gives 1 in the same situation.
    EXPECT_EQ(Definition(pObj, kDlgObjDefOther,
                         [&](RyDialogDriver& d) {
                             TypeIn(d, kCtlObjDefName, "A|B");
                             d.Press(IDOK);
                             EXPECT_FALSE(d.isEnded());
                         }),
              0);
    EXPECT_EQ(m_ui.iBeeps, iBeeps + 1);
    EXPECT_STREQ(pObj->pszGetName(), "Shopper");
    const std::string strLong(300, 'N');
    Definition(pObj, kDlgObjDefOther, [&](RyDialogDriver& d) {
        TypeIn(d, kCtlObjDefName, strLong.c_str());
        d.Press(IDOK);
        EXPECT_FALSE(d.isEnded()) << "too long a name";
    });
    // The long name is cut at 255 characters here too, and shown in the message in that form.
    EXPECT_EQ(Messages(strLong.substr(0, 255).c_str()), 1);
    EXPECT_EQ(Messages(strLong.substr(0, 256).c_str()), 0);
    EXPECT_EQ(Definition(pObj, kDlgObjDefOther,
                         [&](RyDialogDriver& d) {
                             TypeIn(d, kCtlObjDefName, "Patron");
                             d.Press(IDCANCEL);
                         }),
              0);
    EXPECT_STREQ(pObj->pszGetName(), "Shopper");
    EXPECT_EQ(Definition(pObj, kDlgObjDefOther,
                         [&](RyDialogDriver& d) {
                             // Blanks at both ends are dropped and those between words are reduced
                             // to one, so this is stored as "Regular Patron". The result is -1, as
                             // the name did change.
                             TypeIn(d, kCtlObjDefName, "  Regular   Patron ");
                             d.Press(IDOK);
                             EXPECT_TRUE(d.isEnded());
                         }),
              -1);
    EXPECT_STREQ(pObj->pszGetName(), "Regular Patron");
}

TEST_F(ObjectDefinitionTest, AnEmptiedNarrativeShowsTheInheritedOneAndStoresNoOwnText)
{
    JnObj* pParent = Obj("Partner");
    JnObj* pChild = Obj("Supplier");
    Trp(pChild, pk_VERB_EntIsEnt, pParent);
    // The sentence has 22 characters, and the length leaves out the terminator.
    ASSERT_TRUE(pParent->SaveFromBuf(LP_NARRATIVE, "Someone we trade with.", 22));
    EXPECT_EQ(Definition(pChild, kDlgObjDefOther,
                         [&](RyDialogDriver& d) {
                             EXPECT_EQ(TextOf(d, kCtlObjDefNarrative), RyString("Someone we trade with."));
                             EXPECT_FALSE(PageUser(d.Dialog()).isEnabled(kCtlObjDefOverride));
                             // Typing a text of its own ticks the box, which was clear and
                             // disabled while the text was inherited.
                             PageUser(d.Dialog()).Type(kCtlObjDefNarrative, "Sells to us.");
                             EXPECT_TRUE(PageUser(d.Dialog()).isChecked(kCtlObjDefOverride));
                             d.Press(IDOK);
                         }),
              -1);
    EXPECT_EQ(OwnText(pChild, LP_NARRATIVE), "Sells to us.");
    EXPECT_EQ(Definition(pChild, kDlgObjDefOther,
                         [&](RyDialogDriver& d) {
                             EXPECT_TRUE(PageUser(d.Dialog()).isChecked(kCtlObjDefOverride));
                             // Emptied, the text turns back into the parent's before OK. The
                             // result is still -1, since OK removes the child's own text.
                             PageUser(d.Dialog()).Type(kCtlObjDefNarrative, "");
                             EXPECT_EQ(TextOf(d, kCtlObjDefNarrative), RyString("Someone we trade with."));
                             EXPECT_FALSE(PageUser(d.Dialog()).isChecked(kCtlObjDefOverride));
                             d.Press(IDOK);
                         }),
              -1);
    EXPECT_FALSE(pChild->fHasRealLP(LP_NARRATIVE));
}

TEST_F(ObjectDefinitionTest, AListsExpiryDateIsStoredOnlyWhenItChanges)
{
    JnObj* pList = Obj("Quarterly", pk_TYPE_List);
    EXPECT_EQ(Definition(pList, kDlgObjDefList,
                         [&](RyDialogDriver& d) {
                             // In the list's template this box stands for "no expiry date": it is
                             // ticked for a new list, cleared before a date is set and ticked
                             // again to remove the date.
                             EXPECT_TRUE(PageUser(d.Dialog()).isChecked(kCtlObjDefTextOverride));
                             CheckBox(d.Dialog(), kCtlObjDefTextOverride).SetChecked(0);
                             DateEdit(d.Dialog(), kCtlObjDefExpiry).SetDate(2027, 6, 30);
                             d.Press(IDOK);
                         }),
              -1);
    JnLargeProperty* pProp = pList->pkFindLargeProperty(LP_EXPIRYDATE, 1);
    ASSERT_NE(pProp, nullptr);
    std::unique_ptr<unsigned char[]> pBlock(static_cast<unsigned char*>(pProp->pGetDataBlock()));
    ASSERT_TRUE(pBlock);
    // Offsets 0, 2 and 6 hold the year, month and day: 2027, 6 and 30 become 20270630. The word at
    // 4, left out here, is the day of the week, counted from Sunday as 0, so Wednesday is 3.
    EXPECT_EQ(RyGetLE16(pBlock.get()) * 10000 + RyGetLE16(pBlock.get() + 2) * 100 + RyGetLE16(pBlock.get() + 6),
              20270630);
    EXPECT_EQ(RyGetLE16(pBlock.get() + 4), 3) << "a Wednesday";

    const int iCount = mdl()->ChangeCount();
    EXPECT_EQ(Definition(pList, kDlgObjDefList,
                         [&](RyDialogDriver& d) {
                             EXPECT_FALSE(PageUser(d.Dialog()).isChecked(kCtlObjDefTextOverride));
                             // The date is set to what it already is. OK must notice that and give
                             // 0, with the change count and the property object the same as
                             // before.
                             DateEdit(d.Dialog(), kCtlObjDefExpiry).SetDate(2027, 6, 30);
                             d.Press(IDOK);
                         }),
              0);
    EXPECT_EQ(mdl()->ChangeCount(), iCount) << "the same date again";
    EXPECT_EQ(pList->pkFindLargeProperty(LP_EXPIRYDATE, 1), pProp);

    EXPECT_EQ(Definition(pList, kDlgObjDefList,
                         [&](RyDialogDriver& d) {
                             // The box is clicked here and not just set, so the dialog's own
                             // handling of the click runs too.
                             PageUser(d.Dialog()).Press(kCtlObjDefTextOverride);
                             d.Press(IDOK);
                         }),
              -1);
    EXPECT_EQ(pList->pkFindLargeProperty(LP_EXPIRYDATE, 1), nullptr);
}

TEST_F(ObjectDefinitionTest, AMessageNumbersItsParametersAndAClickInsertsTheNumber)
{
    JnObj* pMsg = Obj("Too Few", pk_TYPE_Message);
    for (const char* pszField : {"Count", "Minimum", "Item Code"})
        Trp(pMsg, pk_VERB_MsgParameterFld, Obj(pszField, pk_TYPE_Field));
    EXPECT_EQ(Definition(pMsg, kDlgObjDefMessage,
                         [&](RyDialogDriver& d) {
                             PageUser user(d.Dialog());
                             ASSERT_EQ(user.Count(kCtlObjDefParameters), 3);
                             for (int i = 0; i < 3; ++i) {
                                 const std::string strLine = user.ItemText(kCtlObjDefParameters, i).c_str();
                                 // This dialog puts two blanks after the number, where the sheet's
                                 // page puts one.
                                 EXPECT_EQ(strLine.rfind("&(" + std::to_string(i + 1) + ":)  ", 0), 0u) << strLine;
                             }
                             user.Type(kCtlObjDefText, "Only ");
                             user.Choose(kCtlObjDefParameters, 1);
                             ControlEvt click(kCtlObjDefParameters, LBN_DBLCLK, nullptr, nullptr);
                             // As on the sheet, the double click is handed over directly. The
                             // chosen index 1 is the second parameter, so "&(2:)" goes in behind
                             // "Only ".
                             dynamic_cast<JnObjectDefinition*>(d.Dialog())->ListBoxClk(click);
                             EXPECT_EQ(TextOf(d, kCtlObjDefText), RyString("Only &(2:)"));
                             d.Press(IDOK);
                         }),
              -1);
    EXPECT_EQ(OwnText(pMsg, LP_MESSAGE), "Only &(2:)");
}

TEST_F(ObjectDefinitionTest, APictureChangesOnOkOnlyAndABadFileChangesNothing)
{
    JnObj* pObj = Obj("Framed");
    const std::string strGreen = PictureFile("green.png", QColor(0, 255, 0));
    EXPECT_EQ(Definition(pObj, kDlgObjDefOther,
                         [&](RyDialogDriver& d) {
                             EXPECT_FALSE(PageUser(d.Dialog()).isEnabled(kCtlObjDefDeleteIcon));
                             m_ui.File(strGreen.c_str());
                             PageUser(d.Dialog()).Press(kCtlObjDefChangeIcon);
                             EXPECT_TRUE(PageUser(d.Dialog()).isEnabled(kCtlObjDefDeleteIcon));
                             // The chosen picture had already enabled the delete button, but
                             // Cancel must leave the object without one.
                             d.Press(IDCANCEL);
                         }),
              0);
    EXPECT_FALSE(pObj->fHasRealLP(LP_PICTURE));
    EXPECT_EQ(Definition(pObj, kDlgObjDefOther,
                         [&](RyDialogDriver& d) {
                             m_ui.File(strGreen.c_str());
                             PageUser(d.Dialog()).Press(kCtlObjDefChangeIcon);
                             d.Press(IDOK);
                         }),
              -1);
    EXPECT_EQ(PictureCentre(pObj), 0x00FF00u);

    const std::string strNoise = TempPath("noise-def.bmp");
    {
        std::ofstream out(strNoise, std::ios::binary);
        for (int i = 0; i < 4096; ++i) out.put(static_cast<char>((i * 7919 + 13) & 0xFF));
    }
    // A deleted picture goes on OK only, though its file is gone; a file that gives no
    // picture changes nothing.
    std::filesystem::remove(strGreen);
    // The noise file and the folder itself. Neither may replace the picture, nor stand in the way
    // of the delete that follows in the same dialog.
    for (const std::string& strPath : {strNoise, TempPath("")}) {
        SCOPED_TRACE(strPath);
        EXPECT_EQ(Definition(pObj, kDlgObjDefOther,
                             [&](RyDialogDriver& d) {
                                 m_ui.File(strPath.c_str());
                                 PageUser(d.Dialog()).Press(kCtlObjDefChangeIcon);
                                 // Works only while the button is enabled, so it also shows that
                                 // the bad file left the object's picture in place. Cancel then
                                 // drops the delete.
                                 PageUser(d.Dialog()).Press(kCtlObjDefDeleteIcon);
                                 EXPECT_FALSE(PageUser(d.Dialog()).isEnabled(kCtlObjDefDeleteIcon));
                                 d.Press(IDCANCEL);
                             }),
                  0);
        EXPECT_EQ(PictureCentre(pObj), 0x00FF00u);
    }
    EXPECT_EQ(Definition(pObj, kDlgObjDefOther,
                         [&](RyDialogDriver& d) {
                             // The same press with OK at the end really removes the picture, and
                             // the result says so with -1.
                             PageUser(d.Dialog()).Press(kCtlObjDefDeleteIcon);
                             d.Press(IDOK);
                         }),
              -1);
    EXPECT_FALSE(pObj->fHasRealLP(LP_PICTURE));
}

TEST_F(ObjectDefinitionTest, PermissionsAndInformationOpenOverTheDialog)
{
    JnObj* pObj = Obj("Guarded Too");
    Window* pPermissionsParent = nullptr;
    Window* pInformationParent = nullptr;
    Window* pDefinition = nullptr;
    EXPECT_EQ(Definition(pObj, kDlgObjDefOther,
                         [&](RyDialogDriver& d) {
                             pDefinition = d.Dialog();
                             // Each inner dialog gets its step just before the button that opens
                             // it, as it runs and closes during the press. The parent is noted
                             // while the inner dialog exists.
                             m_ui.Dialog(kDlgObjectPermissions, [&](RyDialogDriver& p) {
                                 pPermissionsParent = p.Dialog()->Parent();
                                 p.Press(IDCANCEL);
                             });
                             PageUser(d.Dialog()).Press(kCtlObjDefPermissions);
                             m_ui.Dialog(kDlgInformation, [&](RyDialogDriver& i) {
                                 pInformationParent = i.Dialog()->Parent();
                                 i.Press(IDOK);
                             });
                             PageUser(d.Dialog()).Press(kCtlObjDefInformation);
                             EXPECT_FALSE(d.isEnded());
                             // The inner dialogs changed nothing, so this OK gives 0 and not -1.
                             d.Press(IDOK);
                         }),
              0);
    // Without this check three null pointers would pass the two comparisons below.
    EXPECT_NE(pDefinition, nullptr);
    EXPECT_EQ(pPermissionsParent, pDefinition);
    EXPECT_EQ(pInformationParent, pDefinition);
}
