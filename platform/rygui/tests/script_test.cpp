// The scripted modal service: dialogs found by template id and driven through their own
// handlers, nested dialogs, message boxes and choosers answered from the script, and
// every surprise reported.
#include "platform/rygui/rycontrol.h"
#include "platform/rygui/rydialog.h"
#include "platform/rygui/ryscriptmodal.h"
#include "platform/rygui/tests/guitest.h"
#include "resources/ids/ui/login.h"

#include <QDialog>

#include <memory>
#include <string>
#include <vector>

namespace {
// Ends on OK and Cancel; button 202 opens the inner dialog inside its own run.
class OuterDialog : public DialogWindow {
public:
    // Runs real dialogs, message boxes and choosers against a modal service that answers from a
    // script instead of a user. A test queues the expected steps first, then opens the windows;
    // each step drives its dialog through the dialog's own handlers and must end it. Surprises go
    // to a failure callback, and steps that never came are reported when the service is destroyed.
    // The last test puts an unattended service in front of the script and checks that the script
    // is back afterwards.
    OuterDialog() : DialogWindow(nullptr, 200, 1) {}
    void ButtonClick(ControlEvt& evt) override
    {
        if (evt.GetControlID() == 202) {
            // The inner dialog lives on the stack of this handler. Show returns only once it has
            // ended, so its text and result can be read on the next lines.
            InnerDialog inner(this);
            inner.Show();
            strInner = inner.strText;
            iInnerResult = inner.Result();
        } else if (evt.GetControlID() == IDOK || evt.GetControlID() == IDCANCEL) {
            // The text is read from the control before the dialog is ended.
            strOuter = GetControl(201)->GetText().str();
            EndDlg(evt.GetControlID());
        }
    }
    std::string strOuter, strInner;
    int iInnerResult = 0;

    // It can be defined below its use, because the bodies of member functions are compiled once
    // the whole class is known.
    class InnerDialog : public DialogWindow {
    public:
        explicit InnerDialog(Window* pParent) : DialogWindow(pParent, 210, 1) {}
        void ButtonClick(ControlEvt& evt) override
        {
            strText = GetControl(211)->GetText().str();
            EndDlg(evt.GetControlID());
        }
        std::string strText;
    };
};

// A script whose failures are collected instead of failing the test.
struct Collected {
    // Declared before the service so that it is destroyed after it: the service's destructor may
    // still add failures.
    std::vector<std::string> failures;
    std::unique_ptr<RyScriptedModalService> pScript;
    Collected()
        : pScript(std::make_unique<RyScriptedModalService>([this](const std::string& s) { failures.push_back(s); }))
    {
    }
    // Valid only until End, which leaves the pointer empty.
    RyScriptedModalService& script() { return *pScript; }
    // Ends the script (its destructor reports what never came).
    void End() { pScript.reset(); }
};

using ScriptTest = GuiTest;
} // namespace

TEST_F(ScriptTest, ADialogOpenedInsideAnotherIsDrivenByTheSameScript)
{
    ScriptedUi ui;
    int iDepthInside = 0;
    // Pressing 202 does not return until the inner dialog has run its own step, so OK is pressed
    // on the outer one afterwards. The steps are queued in the order in which the dialogs open.
    ui.Dialog(200, [](RyDialogDriver& d) {
          d.Type(201, "outer text");
          d.Press(202);
          d.Press(IDOK);
      }).Dialog(210, [&](RyDialogDriver& d) {
        // The depth is taken while both dialogs are open, hence the 2 expected below.
        iDepthInside = ui.Depth();
        EXPECT_EQ(d.Caption(), "Inner");
        d.Type(211, "inner text");
        d.Press(IDOK);
    });
    OuterDialog outer;
    outer.Show();
    EXPECT_EQ(outer.Result(), IDOK);
    EXPECT_EQ(outer.strOuter, "outer text");
    EXPECT_EQ(outer.strInner, "inner text");
    EXPECT_EQ(outer.iInnerResult, IDOK);
    EXPECT_EQ(iDepthInside, 2);
    EXPECT_EQ(ui.Pending(), 0);
    EXPECT_EQ(ui.log, (std::vector<std::string>{"dialog 200", "dialog 210"}));
}

TEST_F(ScriptTest, MessageBoxesAreFoundByTheirTextAndAnswered)
{
    ScriptedUi ui;
    // A step names only part of the text: "overwritten" matches "Files may be overwritten". The
    // second value is the button to answer with.
    ui.Message("overwritten", IDOK).Message("Continue?", IDNO).Message("Save", IDCANCEL);
    RyModalService* p = RyGetModalService();
    EXPECT_EQ(p->MessageBox("Files may be overwritten", "Export", MB_OKCANCEL, nullptr), IDOK);
    EXPECT_EQ(p->MessageBox("Flag Conflict. Continue?", "Flags", MB_YESNO, nullptr), IDNO);
    EXPECT_EQ(p->MessageBox("Save changes?", "Close", MB_YESNOCANCEL | MB_ICONQUESTION, nullptr), IDCANCEL);
    // A beep needs no step; it is only counted.
    p->Beep();
    EXPECT_EQ(ui.iBeeps, 1);
}

TEST_F(ScriptTest, ChoosersAnswerFromTheScript)
{
    ScriptedUi ui;
    // An empty path or a first value of 0 stands for a cancelled chooser. The callback can check
    // what the caller asked for.
    ui.File("/tmp/orders.mdl", [](const RyFileRequest& r) { EXPECT_EQ(r.strTitle, "Open"); })
        .File("")
        .Folder("/tmp/out")
        .Color(1, RGB(1, 2, 3))
        .Color(0)
        .Url("example.org")
        .Process("packager", 0)
        .Help(kDlgLogin);
    RyModalService* p = RyGetModalService();
    RyFileRequest request;
    request.strTitle = "Open";
    // The start value shows that a cancelled dialog leaves the caller's path alone.
    std::string strPath = "unchanged";
    EXPECT_EQ(p->FileDialog(request, strPath), 1);
    EXPECT_EQ(strPath, "/tmp/orders.mdl");
    strPath = "unchanged";
    EXPECT_EQ(p->FileDialog(request, strPath), 0);
    EXPECT_EQ(strPath, "unchanged");
    std::string strFolder;
    EXPECT_EQ(p->FolderDialog(RyFolderRequest(), strFolder), 1);
    EXPECT_EQ(strFolder, "/tmp/out");
    COLORREF color = 0;
    EXPECT_EQ(p->ColorDialog(nullptr, color), 1);
    EXPECT_EQ(color, RGB(1, 2, 3));
    EXPECT_EQ(p->ColorDialog(nullptr, color), 0);
    // The colour still has the value of the accepted call before, so cancelling did not write to
    // it.
    EXPECT_EQ(color, RGB(1, 2, 3));
    EXPECT_EQ(p->OpenUrl("https://example.org/tarn"), 1);
    // The program is matched by part of its path, and the step's 0 comes back as the result.
    EXPECT_EQ(p->StartProcess("/usr/bin/packager", {"-x", "a b"}, nullptr), 0);
    // Arguments stay separate strings, so the one with a space is not split.
    EXPECT_EQ(ui.processArguments.back(), (std::vector<std::string>{"-x", "a b"}));
    EXPECT_EQ(p->ShowHelp(("/help/" + std::to_string(kDlgLogin) + ".html").c_str(), kDlgLogin), 1);
    EXPECT_EQ(ui.Pending(), 0);
}

TEST_F(ScriptTest, SurprisesAndMissedExpectationsAreFailures)
{
    // fnRun provokes one surprise, and strFailure is a part of the report it must cause.
    struct Case {
        const char* pszName;
        std::function<void(RyScriptedModalService&)> fnRun;
        std::string strFailure;
    };
    const Case cases[] = {
        {"an unexpected dialog",
         [](RyScriptedModalService&) {
             // No step is queued, so the service itself has to close the dialog, with Cancel;
             // otherwise Show would not return.
             DialogWindow dialog(nullptr, kDlgLogin, 1);
             dialog.Show();
             EXPECT_EQ(dialog.Result(), IDCANCEL);
         },
         "unexpected dialog " + std::to_string(kDlgLogin)},
        {"another dialog than the one expected",
         [](RyScriptedModalService& s) {
             s.Dialog(200, [](RyDialogDriver& d) { d.Press(IDOK); });
             DialogWindow dialog(nullptr, kDlgLogin, 1);
             dialog.Show();
         },
         "the script expects the dialog 200"},
        {"a dialog left open by its step",
         [](RyScriptedModalService& s) {
             // The step does nothing, which leaves the dialog open when it returns. It is reported
             // and then cancelled.
             s.Dialog(kDlgLogin, [](RyDialogDriver&) {});
             DialogWindow dialog(nullptr, kDlgLogin, 1);
             dialog.Show();
             EXPECT_EQ(dialog.Result(), IDCANCEL);
         },
         "still open after its script step"},
        {"a message box nobody expected",
         [](RyScriptedModalService&) {
             // The box has no Cancel button, so the answer to a surprise is No.
             EXPECT_EQ(RyGetModalService()->MessageBox("E-GNL:Oops", "Tarn", MB_YESNO, nullptr), IDNO);
         },
         "unexpected message box \"E-GNL:Oops\""},
        {"an answer the box does not offer",
         [](RyScriptedModalService& s) {
             // Yes is not among the buttons of an OK box; the failure is reported and the caller
             // still gets an answer the box can give.
             s.Message("Oops", IDYES);
             EXPECT_EQ(RyGetModalService()->MessageBox("Oops", "Tarn", MB_OK, nullptr), IDOK);
         },
         "without that button"},
        {"a control the dialog does not have",
         [](RyScriptedModalService& s) {
             s.Dialog(kDlgLogin, [](RyDialogDriver& d) {
                 d.Type(4242, "x");
                 // Cancel ends the dialog, so that it is not left open by its step as well.
                 d.Press(IDCANCEL);
             });
             DialogWindow login(nullptr, kDlgLogin, 1);
             login.Show();
         },
         "has no control 4242"},
        {"pressing a disabled button",
         [](RyScriptedModalService& s) {
             // The template itself disables button 118; nothing here changes its state.
             s.Dialog(100, [](RyDialogDriver& d) { d.Press(118); });
             DialogWindow dialog(nullptr, 100, 1);
             dialog.Show();
         },
         "is disabled or hidden"},
        {"an expectation never met", [](RyScriptedModalService& s) { s.Message("Saved", IDOK); },
         "expected but never shown: message box containing \"Saved\""},
    };
    for (const Case& c : cases) {
        // Each case gets its own service and list, so one case's leftovers cannot satisfy the
        // next.
        Collected collected;
        c.fnRun(collected.script());
        // The script must end before the list is searched: the report of a step that never came is
        // made only then.
        collected.End();
        bool fFound = false;
        // One matching failure is enough, since a case may cause more than one. A wrong dialog,
        // for example, can also leave the expected step unmet.
        for (const std::string& s : collected.failures) fFound = fFound || s.find(c.strFailure) != std::string::npos;
        EXPECT_TRUE(fFound) << c.pszName << ": " << testing::PrintToString(collected.failures);
    }
}

TEST_F(ScriptTest, TheDriverReadsTheDialog)
{
    ScriptedUi ui;
    ui.Dialog(100, [](RyDialogDriver& d) {
        EXPECT_EQ(d.TemplateID(), 100);
        EXPECT_TRUE(d.Has(101));
        EXPECT_FALSE(d.Has(4242));
        // The accented letter is the single byte E9 and must come back as that same byte, not as a
        // UTF-8 pair.
        d.Type(101, "caf\xE9");
        EXPECT_EQ(d.Text(101), "caf\xE9");
        d.Check(113);
        EXPECT_TRUE(d.isChecked(113));
        EXPECT_FALSE(d.isEnabled(118));
        EXPECT_FALSE(d.isVisible(119));
        EXPECT_EQ(d.Count(106), 2);
        // The entry is chosen by its text; "b" was added second, so the index becomes 1.
        d.Choose(106, "b");
        EXPECT_EQ(d.CurrentIndex(106), 1);
        EXPECT_EQ(d.ItemText(106, 0), "a");
        // Escape ends the dialog with IDCANCEL, the only id that ButtonClick below reacts to.
        d.Escape();
        EXPECT_TRUE(d.isEnded());
    });
    class Dialog : public DialogWindow {
    public:
        Dialog() : DialogWindow(nullptr, 100, 1)
        {
            // The wrapper is gone when the constructor ends, but the strings stay in the control,
            // where the step counts two.
            ComboBox kind(this, 106);
            kind.AddString("a");
            kind.AddString("b");
        }
        void ButtonClick(ControlEvt& evt) override
        {
            if (evt.GetControlID() == IDCANCEL) EndDlg(IDCANCEL);
        }
    } dialog;
    dialog.Show();
    EXPECT_EQ(dialog.Result(), IDCANCEL);
}

TEST_F(ScriptTest, TheUnattendedServiceAnswersEachBoxItsDefaultAtOnceAndKeepsItsText)
{
    ScriptedUi ui;
    RyModalService* pScript = RyGetModalService();
    {
        // Constructing the object makes it the current service; leaving the block gives the place
        // back to the script.
        RyUnattendedModalService unattended;
        RyModalService* p = RyGetModalService();
        ASSERT_EQ(p, &unattended);
        struct Case {
            unsigned uFlags;
            int iAnswer;
        };
        // A plain Yes/No box is answered Yes here, whereas the scripted service answers an
        // unexpected one No.
        for (const Case& c : {Case{MB_OK | MB_ICONSTOP, IDOK}, Case{MB_OKCANCEL, IDOK}, Case{MB_YESNO, IDYES},
                              Case{MB_YESNOCANCEL | MB_ICONQUESTION, IDYES}}) {
            SCOPED_TRACE(c.uFlags);
            EXPECT_EQ(p->MessageBox("E-LCL:Caf\xe9", "Error", c.uFlags, nullptr), c.iAnswer);
        }
        // The kept text is the caption, a colon and the message, once for each of the four boxes.
        EXPECT_EQ(unattended.Texts(), std::vector<std::string>(4, "Error: E-LCL:Caf\xe9"));
        // Dialogs and choosers are cancelled without a run.
        OuterDialog outer;
        // The dialog's handlers do not run; the call just returns Cancel.
        EXPECT_EQ(p->RunModal(&outer), IDCANCEL);
        std::string strPath = "kept";
        EXPECT_EQ(p->FileDialog(RyFileRequest(), strPath), 0);
        EXPECT_EQ(strPath, "kept");
        // Help waits on nobody: it goes to the service replaced.
        ui.Help(42, 1);
        EXPECT_EQ(p->ShowHelp("page.html", 42), 1);
    }
    // Nothing reached the script but the help, and the script is the service again.
    EXPECT_EQ(ui.Pending(), 0);
    // The one entry is the help page; the boxes, the dialog and the chooser left no trace in the
    // script's log.
    EXPECT_EQ(ui.log.size(), 1u);
    EXPECT_EQ(RyGetModalService(), pScript);
}
