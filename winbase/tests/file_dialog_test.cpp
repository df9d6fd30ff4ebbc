// File and folder choice and the Yes/No question.
#include "winbase/dialogs/jnwindialog.h"

#include "platform/ryutil/rylog.h"
#include "winbase/tests/winbase_fixture.h"

#include <deque>

namespace {
using FileDialogTest = WinBaseTest;

// Records each question and answers from a queue.
class Questions : public RyModalService {
public:
    struct Asked {
        std::string strText, strCaption;
        unsigned uFlags;
        Window* pParent;
    };
    std::vector<Asked> asked;
    std::deque<int> answers;
    RyModalService* pPrevious = RySetModalService(this);
    ~Questions() override { RySetModalService(pPrevious); }
    int MessageBox(const char* pszText, const char* pszCaption, unsigned uFlags, Window* pParent) override
    {
        asked.push_back({pszText, pszCaption, uFlags, pParent});
        int i = answers.front();
        answers.pop_front();
        return i;
    }
    void Beep() override {}
};
} // namespace

TEST_F(FileDialogTest, FiltersAreCutAtTheirLastCharacter)
{
    using Entries = std::vector<std::pair<std::string, std::string>>;
    struct Case {
        const char* pszFilter;
        Entries entries;
        const char* pszExt;
    };
    const Case cases[] = {
        {"Text Files (*.txt)|*.txt|All Files (*.*)|*.*|",
         Entries{{"Text Files (*.txt)", "*.txt"}, {"All Files (*.*)", "*.*"}}, "txt"},
        {"Group Model (*.GRP)|*.grp|All Files (*.*)|*.*|",
         Entries{{"Group Model (*.GRP)", "*.grp"}, {"All Files (*.*)", "*.*"}}, "grp"},
        {"Models (*.mdl);*.mdl;", Entries{{"Models (*.mdl)", "*.mdl"}}, "mdl"},
        // The last character occurs nowhere else: one string and no default extension.
        {"All Files|", Entries{{"All Files", ""}}, ""},
        {"", Entries{}, ""},
    };
    for (const Case& c : cases) {
        RyFileFilter filter = RyParseFileFilter(c.pszFilter);
        EXPECT_EQ(filter.entries, c.entries) << c.pszFilter;
        EXPECT_EQ(filter.strDefaultExt, c.pszExt) << c.pszFilter;
    }
    // Beyond 255 characters the filter is cut; the separator stays its last character.
    std::string strLong = "Long|*.lng|" + std::string(300, 'x') + "|";
    RyFileFilter filter = RyParseFileFilter(strLong.c_str());
    ASSERT_EQ(filter.entries.size(), 2u);
    EXPECT_EQ(filter.entries[1].first.size(), 255u - 11u);
    EXPECT_EQ(filter.strDefaultExt, "lng");
}

TEST_F(FileDialogTest, TheFileDialogAsksWithTheCallersChoices)
{
    ScriptedUi ui;
    struct Case {
        int fSave, fMustExist;
        int fWantMustExist, fWantOverwrite;
    };
    const Case cases[] = {{0, 1, 1, 0}, {0, 0, 0, 0}, {1, 1, 0, 1}};
    for (size_t i = 0; i < std::size(cases); ++i) ui.File("/tmp/a.txt");
    for (const Case& c : cases) {
        JnFileDialog dialog(nullptr, "Text (*.txt)|*.txt|", c.fSave, c.fMustExist, "Pick", "/tmp");
        const RyFileRequest& r = ui.fileRequests.back();
        EXPECT_EQ(r.fSave, c.fSave);
        EXPECT_EQ(r.fMustExist, c.fWantMustExist);
        EXPECT_EQ(r.fOverwritePrompt, c.fWantOverwrite);
        EXPECT_EQ(r.strTitle, "Pick");
        EXPECT_EQ(r.strInitialDir, "/tmp");
        EXPECT_EQ(r.strDefaultExt, "txt");
        EXPECT_EQ(dialog.Result(), 1);
        EXPECT_STREQ(dialog.GetFileName(), "/tmp/a.txt");
    }
    EXPECT_EQ(Calls("JNDisablePalettes"), 3);
    EXPECT_EQ(Calls("JNEnablePalettes"), 3);
}

TEST_F(FileDialogTest, SteeringVariablesAndCancel)
{
    ScriptedUi ui;
    ui.File("").File("/tmp/b.txt");
    char szInitial[] = "orders.mdl";
    char szTitle[] = "Open Model";
    pszJNDialogIniFile = szInitial;
    pszJNDialogTitle = szTitle;
    JnFileDialog cancelled(nullptr, "Models|*.mdl|", 0, 0, "ignored", nullptr);
    EXPECT_EQ(ui.fileRequests.back().strInitialFile, "orders.mdl");
    EXPECT_EQ(ui.fileRequests.back().strTitle, "Open Model");
    EXPECT_EQ(cancelled.Result(), 2);
    EXPECT_STREQ(cancelled.GetFileName(), "");
    pszJNDialogIniFile = nullptr;
    pszJNDialogTitle = nullptr;
    JnFileDialog chosen(nullptr, "Models|*.mdl|", 0, 0, "Pick", nullptr);
    EXPECT_EQ(ui.fileRequests.back().strInitialFile, "");
    EXPECT_EQ(ui.fileRequests.back().strTitle, "Pick");
}

TEST_F(FileDialogTest, SelectFileAndSelectFolder)
{
    ScriptedUi ui;
    TestFrame frame;
    ui.File("/models/orders.mdl").File("").Folder("/out").Folder("");
    EXPECT_EQ(JnWinDialog::SelectFile("Models|*.mdl|", "orders.mdl", "Open"), "/models/orders.mdl");
    const RyFileRequest& r = ui.fileRequests.back();
    EXPECT_EQ(r.strInitialFile, "orders.mdl");
    EXPECT_EQ(r.fSave, 0);
    EXPECT_EQ(r.fMustExist, 0);
    EXPECT_EQ(r.pParent, &frame);
    EXPECT_EQ(pszJNDialogIniFile, nullptr);
    EXPECT_EQ(JnWinDialog::SelectFile("Models|*.mdl|", "", "Open"), "");
    EXPECT_EQ(JnWinDialog::SelectFolder("/models", "Select a directory"), "/out");
    EXPECT_EQ(JnWinDialog::SelectFolder("/models", "Select a directory"), "");
}

TEST_F(FileDialogTest, TheQuestionShowsItsTextsAndButtons)
{
    struct Case {
        int fStop;
        const char* pszText2;
        int fWithCancel;
        int iAnswer;
        const char* pszShown;
        unsigned uFlags;
        int fYes, fCancel;
    };
    const Case cases[] = {
        {0, nullptr, 0, IDYES, "Delete it?", MB_ICONQUESTION | MB_YESNO, 1, 0},
        {0, "", 0, IDNO, "Delete it?", MB_ICONQUESTION | MB_YESNO, 0, 0},
        {1, "It is flagged.", 1, IDCANCEL, "Delete it?\n\nIt is flagged.", MB_ICONHAND | MB_YESNOCANCEL, 0, 1},
    };
    for (const Case& c : cases) {
        Questions questions;
        questions.answers.push_back(c.iAnswer);
        Window parent;
        JnWinYesNoDialog question(&parent, c.fStop, "Delete", "Delete it?", c.pszText2, c.fWithCancel);
        ASSERT_EQ(questions.asked.size(), 1u);
        EXPECT_EQ(questions.asked[0].strText, c.pszShown);
        EXPECT_EQ(questions.asked[0].strCaption, "Delete");
        EXPECT_EQ(questions.asked[0].uFlags, c.uFlags);
        EXPECT_EQ(questions.asked[0].pParent, &parent);
        EXPECT_EQ(question.SaidYes(), c.fYes);
        EXPECT_EQ(question.SaidCancel(), c.fCancel);
    }
    EXPECT_EQ(Calls("JNDisablePalettes"), 3);
    EXPECT_EQ(Calls("JNEnablePalettes"), 3);
}

TEST_F(FileDialogTest, AQuestionLongerThanItsBufferIsCut)
{
    Questions questions;
    questions.answers.push_back(IDYES);
    std::string strLong(5000, 'q');
    JnWinYesNoDialog question(nullptr, 0, "Long", strLong.c_str(), "second", 0);
    EXPECT_EQ(questions.asked[0].strText.size(), 4095u);
}
