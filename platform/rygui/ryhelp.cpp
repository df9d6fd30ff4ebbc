// Help pages by context id, shown through the modal service.
#include "platform/rygui/ryhelp.h"

#include "platform/ryguicore/rymodal.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

// Turns a help file name and a context id into the path of a local HTML page and has the modal
// service show it. Show decides between contents and topic, PageFor tries the context's own page
// and then its entry in the index, and both lookups start from GetFolder. Nothing is cached, so
// the disk is consulted each time.
HelpDisplay::HelpDisplay(const char* pszHelpFile, Window* pWindow)
    : m_strFile(pszHelpFile ? pszHelpFile : ""), m_pWindow(pWindow)
{
}

RyString HelpDisplay::GetFolder() const
{
    if (m_strFile.IsEmpty()) return RyString();
    std::string strFile = m_strFile.str();
    // Backslashes would not separate folders outside Windows.
    for (char& c : strFile)
        if (c == '\\') c = '/';
    std::filesystem::path path(strFile);
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) return RyString(path.string());
    // "help/tarn.hlp" gives "help/tarn"; the result is not checked for existence.
    return RyString(path.replace_extension().string());
}

RyString HelpDisplay::PageFor(unsigned long dwContext) const
{
    RyString strFolder = GetFolder();
    if (strFolder.IsEmpty()) return RyString();
    const std::string strIndex = strFolder.str() + "/index.html";
    if (!dwContext) return RyString(strIndex);
    if (RyString strPage = OwnPageFor(dwContext); !strPage.IsEmpty()) return strPage;
    // The index's entry of the window or command, when it has one.
    const std::string strEntry = "h" + std::to_string(dwContext);
    // An index that cannot be opened reads as empty text, so the plain index path is returned.
    std::ifstream in(strIndex, std::ios::binary);
    const std::string strText((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The closing quote is part of the search, so context 12 does not match an entry "h123".
    if (strText.find("id=\"" + strEntry + "\"") != std::string::npos) return RyString(strIndex + "#" + strEntry);
    return RyString(strIndex);
}

RyString HelpDisplay::OwnPageFor(unsigned long dwContext) const
{
    RyString strFolder = GetFolder();
    if (strFolder.IsEmpty() || !dwContext) return RyString();
    const std::string strPage = strFolder.str() + "/" + std::to_string(dwContext) + ".html";
    std::error_code ec;
    return std::filesystem::is_regular_file(strPage, ec) ? RyString(strPage) : RyString();
}

int HelpDisplay::Show(unsigned long dwContext, const char* pszKind)
{
    if (m_strFile.IsEmpty()) return 0;
    bool fContents = !dwContext || (pszKind && std::strcmp(pszKind, "contents") == 0);
    RyString strPage = PageFor(fContents ? 0 : dwContext);
    return RyGetModalService()->ShowHelp(strPage.c_str(), fContents ? 0 : dwContext);
}
