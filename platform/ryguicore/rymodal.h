// Every blocking interaction with the user (modal dialogs, pop-up menus, message boxes,
// questions, file and folder choosers, colour, font and print dialogs, beeps, opening a
// URL, starting a process, help) goes through one replaceable service: the window layer
// installs the Qt one, tests a scripted one, and without either nothing blocks.
#pragma once

#include "platform/ryguicore/rygdi.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

class Window;
class DialogWindow;
class Menu;

// Message box buttons and icons, and the answers.
enum : unsigned {
    MB_OK = 0x0,
    MB_OKCANCEL = 0x1,
    MB_YESNOCANCEL = 0x3,
    MB_YESNO = 0x4,
    MB_ICONSTOP = 0x10,
    MB_ICONHAND = 0x10,
    MB_ICONQUESTION = 0x20,
    MB_ICONEXCLAMATION = 0x30,
    MB_ICONINFORMATION = 0x40,
};
enum : int {
    IDOK = 1,
    IDCANCEL = 2,
    IDYES = 6,
    IDNO = 7,
};

// A file chooser: filter entries as (description, pattern) pairs, texts in Windows-1252.
struct RyFileRequest {
    Window* pParent = nullptr;
    std::vector<std::pair<std::string, std::string>> filters;
    std::string strDefaultExt; // without the dot; "" for none
    int fSave = 0;
    int fMustExist = 0;       // open mode: the file must exist
    int fOverwritePrompt = 0; // save mode: ask before replacing a file
    std::string strTitle;
    std::string strInitialDir;
    std::string strInitialFile;
};

struct RyFolderRequest {
    Window* pParent = nullptr;
    std::string strTitle;
    std::string strInitialFolder;
};

// The print dialog's choices; fSetupOnly asks for the printer set-up without printing.
struct RyPrintRequest {
    Window* pParent = nullptr;
    int fSetupOnly = 0;
    std::string strPrinter;
    int iCopies = 1;
    int iFromPage = 0; // 0 and 0: all pages
    int iToPage = 0;
    int fLandscape = 0;
    // The file of PDF output in place of a printer ("" for a printer), and the page size
    // (Qt's page size id; -1 for the printer's own).
    std::string strOutputFile;
    int iPageSizeId = -1;
};

class RyModalService {
public:
    virtual ~RyModalService();
    // Shows a message box (texts in Windows-1252) and answers with the button pressed.
    virtual int MessageBox(const char* pszText, const char* pszCaption, unsigned uFlags, Window* pParent) = 0;
    virtual void Beep() = 0;

    // Runs a modal dialog to its end and answers its result. Without a user the dialog
    // is not run and answers Cancel.
    virtual int RunModal(DialogWindow* pDialog);
    // Shows a pop-up menu at a point of the screen until an item is chosen (its command then
    // reaches the menu's owner) or the menu is dismissed; answers the id chosen, 0 for none.
    virtual int TrackPopupMenu(Menu* pMenu, int x, int y);
    // Choosers answer 1 with the choice filled in, 0 when cancelled (nothing is changed).
    virtual int FileDialog(const RyFileRequest& request, std::string& strPath);
    virtual int FolderDialog(const RyFolderRequest& request, std::string& strFolder);
    virtual int ColorDialog(Window* pParent, COLORREF& rColor);
    virtual int FontDialog(Window* pParent, LOGFONT& rFont);
    virtual int PrintDialog(RyPrintRequest& request);
    // Opens a web address or a local page in the user's browser; 0 when it cannot.
    virtual int OpenUrl(const char* pszUrl);
    // Starts a program with its arguments (no shell) in a folder ("" or null: the
    // current one) without waiting; 0 when it cannot be started.
    virtual int StartProcess(const char* pszProgram, const std::vector<std::string>& args, const char* pszDir);
    // The same, and when the program has ended, onEnded gets its exit code (-1 when it did not
    // end by itself), on the user-interface thread. Without a user the program is waited for.
    virtual int StartWatchedProcess(const char* pszProgram, const std::vector<std::string>& args, const char* pszDir,
                                    std::function<void(int)> onEnded);
    // Shows a help page (a local HTML file) for a context; 0 when it cannot.
    virtual int ShowHelp(const char* pszPage, unsigned long dwContext);
};

// The installed service; without one, message boxes answer Cancel (No for Yes/No),
// dialogs and choosers answer as cancelled, and nothing blocks.
RyModalService* RyGetModalService();
// Installs a service (null restores the one without a user); returns the previous one.
RyModalService* RySetModalService(RyModalService* pService);

// The service while nobody may be waited on (an automation call, a batch): installs itself
// for its lifetime. Every message box answers its default button (the first: OK or Yes) at
// once and its text is kept; dialogs, choosers and pop-up menus answer as cancelled.
// Opening a page, help and starting a program, which wait on nobody, go to the service it
// replaced.
class RyUnattendedModalService : public RyModalService {
public:
    RyUnattendedModalService();
    ~RyUnattendedModalService() override;
    RyUnattendedModalService(const RyUnattendedModalService&) = delete;
    RyUnattendedModalService& operator=(const RyUnattendedModalService&) = delete;

    // Each box answered as "<caption>: <text>", in order (Windows-1252).
    const std::vector<std::string>& Texts() const { return m_texts; }

    int MessageBox(const char* pszText, const char* pszCaption, unsigned uFlags, Window* pParent) override;
    void Beep() override {}
    int OpenUrl(const char* pszUrl) override;
    int StartProcess(const char* pszProgram, const std::vector<std::string>& args, const char* pszDir) override;
    int StartWatchedProcess(const char* pszProgram, const std::vector<std::string>& args, const char* pszDir,
                            std::function<void(int)> onEnded) override;
    int ShowHelp(const char* pszPage, unsigned long dwContext) override;

private:
    RyModalService* m_pPrevious;
    std::vector<std::string> m_texts;
};
