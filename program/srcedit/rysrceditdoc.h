// The source code object window's document: today its lexers, one of each source type,
// shared by every open editor, and the reading of their word files.
#pragma once

#include "platform/rysrcedit/csourcedocmfc.h"
#include "program/srcedit/rybaselex.h"

class CRySrcEditDoc : public CSourceDocTemplMfc<RyString> {
public:
    // Every new document reads the word files again that did not load before.
    CRySrcEditDoc() { m_bLexInit = 0; }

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
};
