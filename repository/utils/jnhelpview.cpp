// Help through the application's help viewer.
#include "repository/utils/jnhelpview.h"
#include "repository/utils/jnapplication.h"

namespace {
// Passes both kinds of help request on to the viewer in the application object, looked up anew at
// each call, and answers 0 when the application, the viewer or the file name is null.
JnHelpViewer* Viewer() { return pk_APP ? pk_APP->pkHelpViewer : nullptr; }
} // namespace

JnHelpViewer::~JnHelpViewer() = default;

int JnHtmlHelp(const char* pszFile, unsigned uCommand, unsigned long dwData)
{
    JnHelpViewer* pViewer = Viewer();
    return pViewer && pszFile ? pViewer->HtmlHelp(pszFile, uCommand, dwData) : 0;
}

int JnWinHelp(const char* pszFile, unsigned uCommand, unsigned long dwData)
{
    JnHelpViewer* pViewer = Viewer();
    return pViewer && pszFile ? pViewer->WinHelp(pszFile, uCommand, dwData) : 0;
}
