// The source code object window's document: the text of the object between the model's stored
// form and the lines, the lexer of the window's source type, and the lexers, one of each
// source type, shared by every open editor, with the reading of their word files.
#pragma once

#include "platform/rysrcedit/csourcedocmfc.h"
#include "program/srcedit/rybaselex.h"

#include <string>

class JnWinMDIChild;

class CRySrcEditDoc : public CSourceDocTemplMfc<RyString> {
public:
    // Every new document reads the word files again that did not load before.
    CRySrcEditDoc() { m_bLexInit = 0; }
    // The window's document: the lexer of no source type, the lines lexed, the views told.
    explicit CRySrcEditDoc(JnWinMDIChild* pWindow);

    CSourceLex* GetLex() override { return m_pLex; }
    // The lexer of the source type: every line lexed again, the views repainted.
    void SetLex(CSourceLex* pLex);
    // A change marks the window changed as well.
    void SetModified(int fModified) override;

    // The stored text: lines end in CR LF, a lone CR or a lone LF; a line of one blank is an
    // empty line. The undo list is cleared.
    void LoadLinesFromString(const char* pszText);
    // The stored form: the lines joined by CR LF, none after the last, an empty line as one
    // blank.
    void SaveLinesToString(std::string& strText);

    // Fills the tables of the lexers: the base words once a process, each language's word
    // file once it has loaded; a file missing is logged (59528) each time. 1, or 0 when
    // reading failed.
    static int InitLexObjects();
    // Empties every table and clears the flags, as at the program's start.
    static void ClearLexObjects();

    static RyCxxLex m_cxxLex;
    static RyCsLex m_CsLex;
    static RyJavaLex m_javaLex;
    static RyRPGLex m_rpgLex;
    static RyBasLex m_basLex;
    static RySqlLex m_sqlLex;
    static RyNoneLex m_noneLex;
    static int m_bLexInit;

private:
    JnWinMDIChild* m_pWindow = nullptr;
    CSourceLex* m_pLex = &m_noneLex;
};
