// The installed help viewer.
#include "repository/utils/jnhelpview.h"

namespace {
JnHelpViewer* g_pViewer = nullptr;
} // namespace

JnHelpViewer::~JnHelpViewer() = default;

JnHelpViewer* JnGetHelpViewer() { return g_pViewer; }

JnHelpViewer* JnSetHelpViewer(JnHelpViewer* pViewer)
{
    JnHelpViewer* pOld = g_pViewer;
    g_pViewer = pViewer;
    return pOld;
}

int JnHtmlHelp(const char* pszFile, unsigned uCommand, unsigned long dwData)
{
    return g_pViewer && pszFile ? g_pViewer->HtmlHelp(pszFile, uCommand, dwData) : 0;
}

int JnWinHelp(const char* pszFile, unsigned uCommand, unsigned long dwData)
{
    return g_pViewer && pszFile ? g_pViewer->WinHelp(pszFile, uCommand, dwData) : 0;
}
