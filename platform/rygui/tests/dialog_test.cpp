// Dialogs from templates: their controls by id with their labels, layout, notifications
// and the control objects bound to them.
#include "platform/rygui/rycontrol.h"
#include "platform/rygui/rydialog.h"
#include "platform/rygui/ryqt.h"
#include "platform/rygui/tests/guitest.h"
#include "resources/ids/ui/login.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>

#include <string>
#include <vector>

namespace {
class RecordingDialog : public DialogWindow {
public:
    RecordingDialog(int iTemplate) : DialogWindow(nullptr, iTemplate, 1) {}
    struct Note {
        std::string strWhat;
        int iId;
        int fModified;
    };
    std::vector<Note> notes;

    void ButtonClick(ControlEvt& evt) override { notes.push_back({"click", evt.GetControlID(), 0}); }
    void EditChange(ControlEvt& evt) override
    {
        Control* p = evt.GetControl();
        notes.push_back({"edit", evt.GetControlID(), p ? p->isModified() : -1});
    }
    void ListBoxSel(ControlEvt& evt) override { notes.push_back({"select", evt.GetControlID(), 0}); }
    void ListBoxClk(ControlEvt& evt) override { notes.push_back({"double", evt.GetControlID(), 0}); }
};

using DialogTest = GuiTest;
} // namespace

TEST_F(DialogTest, LoginTemplateShowsItsControlsByIdWithTheirLabels)
{
    DialogWindow dialog(nullptr, kDlgLogin, 1);
    EXPECT_EQ(dialog.GetCaption(), "Login");
    EXPECT_EQ(dialog.GetTemplateID(), kDlgLogin);
    struct Case {
        int iId;
        const char* pszClass;
        const char* pszLabel;
    };
    const Case cases[] = {
        {kCtlLoginPath, "QComboBox", "&Group Model Path:"},
        {kCtlLoginBrowse, "QPushButton", "&Browse..."},
        {kCtlLoginName, "QLineEdit", "&Name:"},
        {kCtlLoginPassword, "QLineEdit", "&Password:"},
        {kCtlLoginPromptLibraries, "QCheckBox", "Prompt All &Library Paths?"},
        {kCtlLoginResetLibraries, "QCheckBox", "&Reset Local Default Library Paths?"},
        {1, "QPushButton", "OK"},
        {2, "QPushButton", "Cancel"},
        {9, "QPushButton", "&Help"},
    };
    for (const Case& c : cases) {
        QWidget* w = dialog.GetItemHandle(c.iId);
        ASSERT_NE(w, nullptr) << c.iId;
        EXPECT_STREQ(w->metaObject()->className(), c.pszClass) << c.iId;
        EXPECT_EQ(LabelOf(w), QString::fromLatin1(c.pszLabel)) << c.iId;
    }
    EXPECT_EQ(qobject_cast<QLineEdit*>(dialog.GetItemHandle(kCtlLoginPassword))->echoMode(), QLineEdit::Password);
    EXPECT_TRUE(qobject_cast<QComboBox*>(dialog.GetItemHandle(kCtlLoginPath))->isEditable());
    EXPECT_TRUE(qobject_cast<QPushButton*>(dialog.GetItemHandle(1))->isDefault());
    auto* pGroup = qobject_cast<QGroupBox*>(dialog.GetItemHandle(kCtlLoginPromptLibraries)->parentWidget());
    ASSERT_NE(pGroup, nullptr);
    EXPECT_EQ(pGroup->title(), QStringLiteral("Login Options"));
}

TEST_F(DialogTest, ControlsFollowTheTemplateInTabOrder)
{
    DialogWindow dialog(nullptr, kDlgLogin, 1);
    dialog.Dialog()->show();
    const int order[] = {kCtlLoginPath,
                         kCtlLoginBrowse,
                         kCtlLoginName,
                         kCtlLoginPassword,
                         kCtlLoginPromptLibraries,
                         kCtlLoginResetLibraries,
                         1,
                         2,
                         9};
    std::vector<QWidget*> expected;
    for (int iId : order) expected.push_back(dialog.GetItemHandle(iId));
    std::vector<QWidget*> seen;
    QWidget* w = expected.front();
    for (int i = 0; i < 40 && seen.size() < expected.size(); ++i, w = w->nextInFocusChain())
        if (std::find(expected.begin(), expected.end(), w) != expected.end() &&
            std::find(seen.begin(), seen.end(), w) == seen.end())
            seen.push_back(w);
    EXPECT_EQ(seen, expected);
}

TEST_F(DialogTest, EveryKindOfControlIsMadeWithItsStyle)
{
    DialogWindow dialog(nullptr, 100, 1);
    dialog.Dialog()->show();
    struct Case {
        int iId;
        const char* pszClass;
    };
    const Case cases[] = {{101, "QLineEdit"},   {102, "QLabel"},       {103, "QPlainTextEdit"}, {104, "QLineEdit"},
                          {105, "QDateEdit"},   {106, "QComboBox"},    {107, "QComboBox"},      {108, "QListWidget"},
                          {109, "QListWidget"}, {110, "QTextEdit"},    {111, "QLabel"},         {112, "QLabel"},
                          {113, "QCheckBox"},   {114, "QRadioButton"}, {117, "QPushButton"}};
    for (const Case& c : cases) {
        QWidget* w = dialog.GetItemHandle(c.iId);
        ASSERT_NE(w, nullptr) << c.iId;
        EXPECT_STREQ(w->metaObject()->className(), c.pszClass) << c.iId;
    }
    EXPECT_EQ(LabelOf(dialog.GetItemHandle(101)), QStringLiteral("&Name:"));
    EXPECT_EQ(FixedText(&dialog, 102).GetText(), "&Name:");
    EXPECT_FALSE(qobject_cast<QComboBox*>(dialog.GetItemHandle(106))->isEditable());
    EXPECT_TRUE(qobject_cast<QTextEdit*>(dialog.GetItemHandle(110))->isReadOnly());
    EXPECT_FALSE(qobject_cast<QLabel*>(dialog.GetItemHandle(112))->pixmap().isNull());
    EXPECT_FALSE(dialog.GetItemHandle(118)->isEnabled());
    EXPECT_TRUE(dialog.GetItemHandle(119)->isHidden());
    // A button placed at row 0, column 1 stands beside the first field.
    QWidget* pEdit = dialog.GetItemHandle(101);
    QWidget* pBrowse = dialog.GetItemHandle(117);
    EXPECT_GT(pBrowse->x(), pEdit->x());
    EXPECT_LT(std::abs(pBrowse->geometry().center().y() - pEdit->geometry().center().y()), pEdit->height());
    EXPECT_EQ(dialog.GetItemHandle(999), nullptr);
    // A text beside another shares its row; a field's label the program fills in exists.
    QWidget* pType = dialog.GetItemHandle(120);
    QWidget* pValue = dialog.GetItemHandle(121);
    ASSERT_NE(pValue, nullptr);
    EXPECT_GT(pValue->x(), pType->x());
    EXPECT_EQ(pValue->geometry().center().y(), pType->geometry().center().y());
    auto* pLabel = qobject_cast<QLabel*>(dialog.GetItemHandle(123));
    ASSERT_NE(pLabel, nullptr);
    EXPECT_EQ(pLabel->buddy(), dialog.GetItemHandle(122));
    FixedText(&dialog, 123).SetText("Length:");
    EXPECT_EQ(pLabel->text(), QStringLiteral("Length:"));
}

TEST_F(DialogTest, RadioButtonsAreExclusiveWithinTheirSet)
{
    DialogWindow dialog(nullptr, 100, 1);
    RadioButton first(&dialog, 114), second(&dialog, 115), third(&dialog, 116);
    RySetCheck(first.Handle(), 1);
    RySetCheck(second.Handle(), 1);
    EXPECT_FALSE(first.GetState());
    EXPECT_TRUE(second.GetState());
    // The third starts a set of its own.
    RySetCheck(third.Handle(), 1);
    EXPECT_TRUE(second.GetState());
    EXPECT_TRUE(third.GetState());
}

TEST_F(DialogTest, UserActionsReachTheWindowAndProgramChangesDoNot)
{
    RecordingDialog dialog(100);
    SingleLineEdit name(&dialog, 101);
    ListBox items(&dialog, 108);
    ComboBox kind(&dialog, 106);
    items.AddString("alpha");
    items.AddString("beta");
    kind.AddString("one");
    kind.AddString("two");
    items.ChangeCurrentIndex(1);
    kind.ChangeCurrentIndex(0);
    EXPECT_TRUE(dialog.notes.empty());

    RyTypeText(name.Handle(), "typed");
    name.SetText("set");
    RySetCheck(dialog.GetItemHandle(113), 1);
    RyChooseItem(items.Handle(), 0);
    RyChooseItem(kind.Handle(), 1);
    qobject_cast<QPushButton*>(dialog.GetItemHandle(117))->click();

    struct Expected {
        const char* pszWhat;
        int iId;
        int fModified;
    };
    const Expected expected[] = {{"edit", 101, 1},   {"edit", 101, 0},   {"click", 113, 0},
                                 {"select", 108, 0}, {"select", 106, 0}, {"click", 117, 0}};
    ASSERT_EQ(dialog.notes.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(dialog.notes[i].strWhat, expected[i].pszWhat) << i;
        EXPECT_EQ(dialog.notes[i].iId, expected[i].iId) << i;
        EXPECT_EQ(dialog.notes[i].fModified, expected[i].fModified) << i;
    }
    EXPECT_EQ(name.GetText(), "set");
    EXPECT_FALSE(name.isModified());
}

TEST_F(DialogTest, EscapeAndTheCloseBoxPressCancel)
{
    RecordingDialog dialog(kDlgLogin);
    dialog.Dialog()->show();
    dialog.Dialog()->reject();
    dialog.Dialog()->close();
    ASSERT_EQ(dialog.notes.size(), 2u);
    EXPECT_EQ(dialog.notes[0].iId, 2);
    EXPECT_EQ(dialog.notes[1].iId, 2);
    // The base does not end the dialog for Cancel: only EndDlg does.
    EXPECT_FALSE(dialog.isEnded());
    EXPECT_TRUE(dialog.Dialog()->isVisible());
}

TEST_F(DialogTest, ListAndComboBoxItems)
{
    DialogWindow dialog(nullptr, 100, 1);
    ComboBox sorted(&dialog, 106);
    ListBox list(&dialog, 108);
    for (const char* psz : {"pear", "Apple", "fig"}) sorted.AddString(psz);
    EXPECT_EQ(sorted.GetCount(), 3);
    EXPECT_EQ(sorted.GetString(0), "Apple");
    EXPECT_EQ(sorted.GetString(2), "pear");
    EXPECT_EQ(sorted.GetCurrentIndex(), -1);
    EXPECT_EQ(sorted.FindString("PE"), 2);
    // The search starts after the item given and wraps round to the top.
    EXPECT_EQ(sorted.FindString("f", 1), 1);
    EXPECT_EQ(sorted.FindStringExact("APPLE"), 0);
    EXPECT_EQ(sorted.FindStringExact("App"), -1);

    EXPECT_EQ(list.AddString("one"), 0);
    EXPECT_EQ(list.AddString("two"), 1);
    EXPECT_EQ(list.InsertString(0, "zero"), 0);
    list.SetItemData(2, 42);
    EXPECT_EQ(list.GetItemData(2), 42u);
    EXPECT_EQ(list.GetCurrentIndex(), -1);
    list.ChangeCurrentIndex(1);
    EXPECT_EQ(list.GetCurrentIndex(), 1);
    EXPECT_EQ(list.DeleteString(0), 2);
    EXPECT_EQ(list.GetString(0), "one");
    EXPECT_EQ(list.DeleteString(5), -1);
    list.Clear();
    EXPECT_EQ(list.GetCount(), 0);
}

TEST_F(DialogTest, TextsKeepWindows1252AndLineEnds)
{
    DialogWindow dialog(nullptr, 100, 1);
    MultiLineEdit notes(&dialog, 103);
    notes.SetText("first\r\nsecond caf\xE9");
    EXPECT_EQ(notes.GetText(), "first\r\nsecond caf\xE9");
    EXPECT_EQ(notes.GetLineCount(), 2);
    SingleLineEdit name(&dialog, 101);
    name.SetTextLimit(4);
    RyTypeText(name.Handle(), "abcdef");
    EXPECT_EQ(name.GetText(), "abcd");
    char sz[3];
    EXPECT_EQ(name.GetText(sz, sizeof sz), 2);
    EXPECT_STREQ(sz, "ab");
    IntegerEdit count(&dialog, 104);
    count.SetValue(-12);
    EXPECT_EQ(count.GetValue(), -12);
    DateEdit date(&dialog, 105);
    date.SetDate(2024, 2, 29);
    int y, m, d;
    date.GetDate(y, m, d);
    EXPECT_EQ(y * 10000 + m * 100 + d, 20240229);
}

TEST_F(DialogTest, ModalDialogWithoutAUserAnswersCancelAndModelessOnesShow)
{
    DialogWindow modal(nullptr, kDlgLogin, 1);
    modal.Show();
    EXPECT_EQ(modal.Result(), IDCANCEL);
    EXPECT_FALSE(modal.Dialog()->isVisible());

    DialogWindow modeless(nullptr, kDlgLogin, 0);
    modeless.Show();
    EXPECT_TRUE(modeless.Dialog()->isVisible());
    EXPECT_FALSE(modeless.isModal());
    modeless.EndDlg(7);
    EXPECT_EQ(modeless.Result(), 7);
    EXPECT_FALSE(modeless.Dialog()->isVisible());
}

TEST_F(DialogTest, MissingTemplateGivesAnEmptyDialog)
{
    DialogWindow dialog(nullptr, 4242, 1);
    EXPECT_NE(dialog.Dialog(), nullptr);
    EXPECT_EQ(dialog.GetItemHandle(1), nullptr);
    EXPECT_EQ(dialog.GetControl(1), nullptr);
}

TEST_F(DialogTest, PictureOfTheLoginDialog)
{
    DialogWindow dialog(nullptr, kDlgLogin, 1);
    ComboBox path(&dialog, kCtlLoginPath);
    path.SetText("/models/orders");
    SingleLineEdit(&dialog, kCtlLoginName).SetText("alice");
    dialog.Dialog()->show();
    QApplication::processEvents();
    QPixmap picture = dialog.Dialog()->grab();
    std::string strFile = TarnPictureDir() + "/login-" + std::to_string(kDlgLogin) + ".png";
    ASSERT_TRUE(picture.save(QString::fromStdString(strFile), "PNG")) << strFile;
    EXPECT_GT(picture.width(), 200);
    EXPECT_GT(picture.height(), 100);
    QImage image(QString::fromStdString(strFile));
    EXPECT_EQ(image.size(), picture.size());
}
