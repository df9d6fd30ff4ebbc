// Help as local HTML pages: the help "file" names a folder of pages (or a file whose
// name without its extension is that folder), one page per context id named
// "<context>.html", and "index.html" as the contents.
#pragma once

#include "platform/ryutil/rystring.h"

class Window;

class HelpDisplay {
public:
    explicit HelpDisplay(const char* pszHelpFile, Window* pWindow = nullptr);
    const char* GetHelpFile() const { return m_strFile.c_str(); }
    RyString GetFolder() const;
    // The page of a context: its own page when it exists, else the contents page at the
    // context's entry ("index.html#h<context>") when it has one.
    RyString PageFor(unsigned long dwContext) const;
    // The context's own page, "" when the help has none.
    RyString OwnPageFor(unsigned long dwContext) const;
    // Shows a topic; kind "contents" (or context 0) shows the contents. 0 when there is
    // no help file or the page cannot be shown.
    int Show(unsigned long dwContext, const char* pszKind);
    int ShowHtmlHelp(unsigned long dwContext) { return Show(dwContext, "dialog"); }
    int ShowContents() { return Show(0, "contents"); }

private:
    RyString m_strFile;
    Window* m_pWindow;
};
