// The lexers of the source code object window and their word files beside the program.
#include "program/srcedit/rysrceditdoc.h"

#include "platform/ryutil/jnfiledesc.h"
#include "platform/ryutil/ryprogdir.h"
#include "resources/ryresids.h"
#include "winbase/error/errreport.h"

#include <exception>
#include <string>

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
        return 0;
    }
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
