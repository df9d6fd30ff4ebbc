// The help viewer as the repository sees it: the platform's compiled HTML help and its
// older Windows help, shown for a context id. The program puts the viewer in the
// application object (its window layer shows help pages); without one no help is shown.
#pragma once

// Commands of compiled HTML help: a file's default topic, or the topic of a context id.
enum : unsigned {
    HH_DISPLAY_TOPIC = 0x0000,
    HH_HELP_CONTEXT = 0x000F,
};
// Commands of Windows help: the topic of a context id, or the help finder.
enum : unsigned {
    HELP_CONTEXT = 0x0001,
    HELP_FINDER = 0x000B,
};

class JnHelpViewer {
public:
    virtual ~JnHelpViewer();
    // Compiled help: non-zero when a topic was shown.
    virtual int HtmlHelp(const char* pszFile, unsigned uCommand, unsigned long dwData) = 0;
    // Windows help; "file>window" names the help window.
    virtual int WinHelp(const char* pszFile, unsigned uCommand, unsigned long dwData) = 0;
};

// Compiled help through the viewer; 0 without one.
int JnHtmlHelp(const char* pszFile, unsigned uCommand, unsigned long dwData);
// Windows help through the viewer; 0 without one.
int JnWinHelp(const char* pszFile, unsigned uCommand, unsigned long dwData);
