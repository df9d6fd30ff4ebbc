// Every blocking interaction with the user (modal dialogs, message boxes, questions,
// file and folder choosers, beeps, opening a URL, starting a process, help) goes through
// one replaceable service: the window layer installs the Qt one, tests a scripted one.
#pragma once

class Window;

// Message box buttons and icons, and the answers.
enum : unsigned {
    MB_OK = 0x0,
    MB_OKCANCEL = 0x1,
    MB_YESNOCANCEL = 0x3,
    MB_YESNO = 0x4,
    MB_ICONSTOP = 0x10,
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

class RyModalService {
public:
    virtual ~RyModalService();
    // Shows a message box (texts in Windows-1252) and answers with the button pressed.
    virtual int MessageBox(const char* pszText, const char* pszCaption, unsigned uFlags, Window* pParent) = 0;
    virtual void Beep() = 0;
};

// The installed service; without one, message boxes answer Cancel (No for Yes/No) and
// nothing blocks.
RyModalService* RyGetModalService();
// Installs a service (null restores the one without a user); returns the previous one.
RyModalService* RySetModalService(RyModalService* pService);
