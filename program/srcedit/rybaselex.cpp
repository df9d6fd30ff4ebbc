// The product's lexers and the reading of their word files.
#include "program/srcedit/rybaselex.h"

#include "platform/ryutil/jnfiledesc.h"
#include "platform/ryutil/ryprogdir.h"
#include "resources/ids/srcedit.h"
#include "winbase/error/errreport.h"

#include <exception>
#include <string>

// Scans source text into token kinds and refines plain identifiers by looking them up in word
// lists. A language lexer passes its own table to ScanWords, which tries that first and then the
// list shared by all lexers. LoadBaseWords has to run before the shared list can match anything;
// until then such words stay identifiers.
CSourceRWTable RyBaseLex::m_reservedRyWords;
int RyBaseLex::m_bWordsInit = 0;

RyBaseLex::RyBaseLex()
{
    m_strBlockOpen = "/*";
    m_strBlockClose = "*/";
    m_strLineComment = "//";
    m_chString = '"';
    m_iOptions = 0x1f;
}

int RyBaseLex::ScanToken(int* piStart, int* piLength) { return ScanRules(piStart, piLength, true); }

int RyBaseLex::ScanWords(int* piStart, int* piLength, const CSourceRWTable* pTable, int fIgnoreCase)
{
    int iStart = 0, iLength = 0;
    int iKind = ScanRules(&iStart, &iLength, true);
    if (piStart) *piStart = iStart;
    if (piLength) *piLength = iLength;
    // Strings, comments and numbers leave here, so a reserved word inside them is never looked up.
    if (iKind != kSrcTokIdent) return iKind;
    const char* pszWord = m_pszLineStart + iStart;
    if (pTable && pTable->Contains(pszWord, iLength, fIgnoreCase)) return kSrcTokReserved;
    if (m_reservedRyWords.Contains(pszWord, iLength, 0)) return kSrcTokBaseWord;
    return kSrcTokIdent;
}

void RyBaseLex::LoadBaseWords()
{
    if (m_bWordsInit) return;
    // Set before the file is opened, so a missing file is logged once and not tried again.
    m_bWordsInit = 1;
    std::string strPath = std::string(RyGetProgramDir()) + "/BriskTarn.rw";
    JnFileDesc file;
    if (!file.fOpen(strPath.c_str(), "r")) {
        ErrorLog(kMsgReservedWordFileNotFound, strPath.c_str());
        return;
    }
    try {
        m_reservedRyWords.Load(file);
    } catch (const std::exception&) {
        // A failed read leaves what was read.
    }
    file.Close();
}

int RyLangLex::ScanToken(int* piStart, int* piLength) { return ScanWords(piStart, piLength, &m_table, m_fIgnoreCase); }

RyBasLex::RyBasLex() : RyLangLex(1) { m_strLineComment = "'"; }
