// The lexers of the product's source types: the scanning of RyBaseLex, the base word list of
// the run time's names (kind 33) shared by all of them, and each language's own reserved
// words (kind 10).
#pragma once

#include "platform/rysrcedit/csourcelex.h"
#include "program/srcedit/csourcerwtable.h"

class RyBaseLex : public CSourceLex {
public:
    RyBaseLex();
    int ScanToken(int* piStart, int* piLength) override;
    // Fills the base word list from "BriskTarn.rw" in the program's folder, once a process;
    // a missing file is logged.
    virtual void LoadBaseWords();

    static CSourceRWTable m_reservedRyWords;
    static int m_bWordsInit;

protected:
    // The base scanning and, for an identifier, the lookups: the language's own table (when
    // there is one), then the base word list, always by case.
    int ScanWords(int* piStart, int* piLength, const CSourceRWTable* pTable, int fIgnoreCase);
};

// A lexer with its own reserved-word table.
class RyLangLex : public RyBaseLex {
public:
    explicit RyLangLex(int fIgnoreCase) : m_fIgnoreCase(fIgnoreCase) {}
    int ScanToken(int* piStart, int* piLength) override;
    CSourceRWTable m_table;
    // Whether the table holds its word file already.
    int m_fLoaded = 0;

private:
    int m_fIgnoreCase;
};

class RyCxxLex : public RyLangLex {
public:
    RyCxxLex() : RyLangLex(0) {}
};
class RyCsLex : public RyLangLex {
public:
    RyCsLex() : RyLangLex(0) {}
};
class RyJavaLex : public RyLangLex {
public:
    RyJavaLex() : RyLangLex(0) {}
};
class RyRPGLex : public RyLangLex {
public:
    RyRPGLex() : RyLangLex(0) {}
};
class RyBasLex : public RyLangLex {
public:
    RyBasLex();
};
class RySqlLex : public RyLangLex {
public:
    RySqlLex() : RyLangLex(1) {}
};
// The source type None: only the base words.
class RyNoneLex : public RyBaseLex {
public:
    int ScanToken(int* piStart, int* piLength) override { return ScanWords(piStart, piLength, nullptr, 0); }
};
