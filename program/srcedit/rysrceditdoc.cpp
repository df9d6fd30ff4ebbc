// The lexers of the source code object window and their word files beside the program.
#include "program/srcedit/rysrceditdoc.h"

#include "platform/ryutil/jnfiledesc.h"
#include "platform/ryutil/ryprogdir.h"
#include "resources/ids/srcedit.h"
#include "winbase/error/errreport.h"
#include "winbase/main/jnwinmdichild.h"

#include <cstring>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

// Keeps one lexer for each source type, shared by the open documents, fills their word tables from
// files beside the program, and turns the stored text into lines and back. A document only points
// at one of these lexers, and choosing another lexes its lines again. The window calls
// InitLexObjects before it loads a text, since loading ends by lexing. Each lexer's m_fLoaded flag
// tells whether its own file was read, while m_bLexInit ends a whole pass over the files.
RyCxxLex CRySrcEditDoc::m_cxxLex;
RyCsLex CRySrcEditDoc::m_CsLex;
RyJavaLex CRySrcEditDoc::m_javaLex;
RyRPGLex CRySrcEditDoc::m_rpgLex;
RyBasLex CRySrcEditDoc::m_basLex;
RySqlLex CRySrcEditDoc::m_sqlLex;
RyNoneLex CRySrcEditDoc::m_noneLex;
int CRySrcEditDoc::m_bLexInit = 0;

int CRySrcEditDoc::InitLexObjects()
{
    if (m_bLexInit) return 1;
    std::string strDir = RyGetProgramDir();
    m_cxxLex.LoadBaseWords();
    struct WordFile {
        const char* pszName;
        RyLangLex* pLex;
    };
    const WordFile files[] = {
        {"tncpp.rw", &m_cxxLex}, {"tncsharp.rw", &m_CsLex}, {"tnjava.rw", &m_javaLex},
        {"tnrpg.rw", &m_rpgLex}, {"tnbas.rw", &m_basLex},   {"tnsql.rw", &m_sqlLex},
    };
    try {
        for (const WordFile& f : files) {
            // A file that loaded is not read again: its words would stand twice.
            if (f.pLex->m_fLoaded) continue;
            std::string strPath = strDir + "/" + f.pszName;
            JnFileDesc file;
            if (!file.fOpen(strPath.c_str(), "r")) {
                ErrorLog(kMsgReservedWordFileNotFound, strPath.c_str());
                continue;
            }
            f.pLex->m_table.Load(file);
            f.pLex->m_fLoaded = 1;
            file.Close();
        }
    } catch (const std::exception&) {
        // The pass stays unfinished, with m_bLexInit at 0, so the next call tries again; files
        // read before the failure keep their m_fLoaded and are skipped then.
        return 0;
    }
    // Set even when a file was missing. The next new document puts it back to 0, which gives that
    // file another chance.
    m_bLexInit = 1;
    return 1;
}

void CRySrcEditDoc::ClearLexObjects()
{
    for (RyLangLex* pLex :
         {static_cast<RyLangLex*>(&m_cxxLex), static_cast<RyLangLex*>(&m_CsLex), static_cast<RyLangLex*>(&m_javaLex),
          static_cast<RyLangLex*>(&m_rpgLex), static_cast<RyLangLex*>(&m_basLex), static_cast<RyLangLex*>(&m_sqlLex)}) {
        pLex->m_table.Clear();
        pLex->m_fLoaded = 0;
    }
    RyBaseLex::m_reservedRyWords.Clear();
    RyBaseLex::m_bWordsInit = 0;
    m_bLexInit = 0;
}

CRySrcEditDoc::CRySrcEditDoc(JnWinMDIChild* pWindow) : m_pWindow(pWindow)
{
    m_bLexInit = 0;
    Relex(0, GetNumLines());
    UpdateViews(nullptr, 0, nullptr);
}

void CRySrcEditDoc::SetLex(CSourceLex* pLex)
{
    // Null selects the lexer of no source type, so GetLex does not return null.
    m_pLex = pLex ? pLex : &m_noneLex;
    Relex(0, GetNumLines());
    UpdateViews(nullptr, 0, nullptr);
}

void CRySrcEditDoc::SetModified(int fModified)
{
    // Only a change is passed on. Whoever clears the flag must clear the window's mark separately.
    if (fModified && m_pWindow) m_pWindow->SetChanged();
    CSourceDocTemplMfc<RyString>::SetModified(fModified);
}

void CRySrcEditDoc::LoadLinesFromString(const char* pszText)
{
    ResetContents();
    std::string_view text = pszText ? pszText : "";
    std::vector<std::string_view> lines;
    size_t iStart = 0;
    // The index runs one past the last character so that the piece after the last line end is
    // kept: "a\r\n" gives "a" and an empty line, and an empty text gives one empty line.
    for (size_t i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text[i] != '\r' && text[i] != '\n') continue;
        std::string_view piece = text.substr(iStart, i - iStart);
        lines.push_back(piece == " " ? std::string_view() : piece);
        if (i < text.size() && text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        iStart = i + 1;
    }
    // The emptied document already has one line, so three lines need two more, inserted at index
    // 1.
    InsertLines(1, static_cast<int>(lines.size()) - 1);
    for (size_t i = 0; i < lines.size(); ++i) {
        const int iLen = static_cast<int>(lines[i].size());
        if (char* p = GetLineBuffer(static_cast<int>(i), iLen)) {
            // An empty view may have a null data pointer, so nothing is copied for it.
            if (iLen > 0) std::memcpy(p, lines[i].data(), lines[i].size());
            ReleaseLineBuffer(static_cast<int>(i), iLen);
        }
    }
    Relex(0, GetNumLines());
}

void CRySrcEditDoc::SaveLinesToString(std::string& strText)
{
    strText.clear();
    const int n = GetNumLines();
    for (int i = 0; i < n; ++i) {
        std::string_view v = LineView(i);
        // The line end goes before each line but the first: "a", an empty line and "b" become
        // "a\r\n \r\nb".
        if (i) strText += "\r\n";
        if (v.empty())
            strText += ' ';
        else
            strText.append(v);
    }
}
