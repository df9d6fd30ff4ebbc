// The scripted modal service for tests: a script of expected interactions stands in for
// the user. Each modal dialog, message box, chooser, URL, process and help page that the
// code under test brings up must be the next one in the script, found by its template
// id (or caption) or by part of its text; a dialog's step sets its controls by id and
// presses its buttons through the normal routing, so that the dialog's own handlers run.
// Dialogs opened from inside a step are taken from the script in turn, so nesting works.
// Anything unexpected, and anything expected but never shown, is reported as a failure.
#pragma once

#include "platform/ryguicore/rymodal.h"
#include "platform/rygui/rywindow.h"
#include "platform/ryutil/rystring.h"

#include <deque>
#include <functional>
#include <string>
#include <vector>

class DialogWindow;

// A running dialog, as the script's step sees it.
class RyDialogDriver {
public:
    RyDialogDriver(DialogWindow* pDialog, std::function<void(const std::string&)> fnFail);
    DialogWindow* Dialog() const { return m_pDialog; }
    int TemplateID() const;
    RyString Caption() const;
    QWidget* Widget() const;

    // Acting as the user: each fails the test when the control is missing, disabled or
    // of another kind.
    void Type(int iId, const char* pszText);
    void Choose(int iId, int iIndex);
    void Choose(int iId, const char* pszItemText);
    void Check(int iId, int fChecked = 1);
    void Press(int iId);
    // The Escape key: Cancel, as the platform sends it.
    void Escape();

    // Looking.
    int Has(int iId) const;
    RyString Text(int iId) const;
    int isChecked(int iId) const;
    int isEnabled(int iId) const;
    int isVisible(int iId) const;
    int Count(int iId) const;
    RyString ItemText(int iId, int iIndex) const;
    int CurrentIndex(int iId) const;
    int isEnded() const;

private:
    QWidget* Item(int iId, const char* pszWhat) const;
    DialogWindow* m_pDialog;
    std::function<void(const std::string&)> m_fnFail;
};

class RyScriptedModalService : public RyModalService {
public:
    using Failure = std::function<void(const std::string&)>;
    using Step = std::function<void(RyDialogDriver&)>;

    // Installs itself as the modal service for its lifetime.
    explicit RyScriptedModalService(Failure fnFail);
    ~RyScriptedModalService() override;

    // The script, met in order.
    RyScriptedModalService& Dialog(int iTemplateId, Step fnStep);
    RyScriptedModalService& DialogCaption(const char* pszCaption, Step fnStep);
    // A message box whose text contains the part (Windows-1252); answered with the id.
    // With a picture path the box is also drawn, as the program would show it, into that PNG.
    RyScriptedModalService& Message(const char* pszTextPart, int iAnswer, const char* pszPicture = nullptr);
    // Choosers: a path (empty: cancelled); the check sees the request.
    RyScriptedModalService& File(const char* pszPath, std::function<void(const RyFileRequest&)> fnCheck = {});
    RyScriptedModalService& Folder(const char* pszFolder);
    RyScriptedModalService& Color(int fChosen, COLORREF color = 0);
    RyScriptedModalService& Font(int fChosen, const LOGFONT& font = LOGFONT());
    RyScriptedModalService& Print(int fChosen, std::function<void(RyPrintRequest&)> fnFill = {});
    RyScriptedModalService& Url(const char* pszUrlPart, int iAnswer = 1);
    RyScriptedModalService& Process(const char* pszProgramPart, int iAnswer = 1);
    RyScriptedModalService& Help(unsigned long dwContext, int iAnswer = 1);
    // A pop-up menu: the item to choose (0 dismisses the menu); the check sees the menu as
    // its owner initialised it.
    RyScriptedModalService& PopupMenu(int iChoose, std::function<void(Menu&)> fnCheck = {});

    // Expectations not met yet.
    int Pending() const { return static_cast<int>(m_script.size()); }
    // How deep the dialogs run now (0 outside any).
    int Depth() const { return m_iDepth; }

    // What happened, in order: "dialog 1255", "message: <text>", "file: <path>" ...
    std::vector<std::string> log;
    int iBeeps = 0;
    std::vector<RyFileRequest> fileRequests;
    std::vector<std::vector<std::string>> processArguments;
    // The working folder of each started process (empty: none given).
    std::vector<std::string> processDirs;
    // The end of each watched process that started, in order: called with its exit code.
    std::vector<std::function<void(int)>> processEnded;

    int MessageBox(const char* pszText, const char* pszCaption, unsigned uFlags, Window* pParent) override;
    void Beep() override { ++iBeeps; }
    int RunModal(DialogWindow* pDialog) override;
    int TrackPopupMenu(Menu* pMenu, int x, int y) override;
    int FileDialog(const RyFileRequest& request, std::string& strPath) override;
    int FolderDialog(const RyFolderRequest& request, std::string& strFolder) override;
    int ColorDialog(Window* pParent, COLORREF& rColor) override;
    int FontDialog(Window* pParent, LOGFONT& rFont) override;
    int PrintDialog(RyPrintRequest& request) override;
    int OpenUrl(const char* pszUrl) override;
    int StartProcess(const char* pszProgram, const std::vector<std::string>& args, const char* pszDir) override;
    // Recorded as StartProcess; a started one's end is the test's to call (processEnded).
    int StartWatchedProcess(const char* pszProgram, const std::vector<std::string>& args, const char* pszDir,
                            std::function<void(int)> onEnded) override;
    int ShowHelp(const char* pszPage, unsigned long dwContext) override;

private:
    enum class Kind { Dialog, Message, File, Folder, Color, Font, Print, Url, Process, Help, Popup };
    struct Expectation {
        explicit Expectation(Kind e) : eKind(e) {}
        Kind eKind;
        int iId = 0;
        std::string strText;
        int iAnswer = 0;
        COLORREF color = 0;
        LOGFONT font;
        Step fnStep;
        std::function<void(const RyFileRequest&)> fnFileCheck;
        std::function<void(RyPrintRequest&)> fnPrint;
        std::function<void(Menu&)> fnMenu;
        std::string strPicture;
        std::string Describe() const;
    };
    // Appends an expectation of the kind with its text (empty for null), id and answer.
    Expectation& Expect(Kind eKind, const char* pszText = nullptr, int iId = 0, int iAnswer = 0);
    // The next expectation when it is of the kind and matches; else a failure and null.
    Expectation* Next(Kind eKind, const std::string& strWhat, const std::function<bool(const Expectation&)>& fnMatch);

    Failure m_fnFail;
    RyModalService* m_pPrevious;
    std::deque<Expectation> m_script;
    int m_iDepth = 0;
};
