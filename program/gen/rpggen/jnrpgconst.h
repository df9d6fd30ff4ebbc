// A named constant of a generated RPG program: a literal the code refers to by a generated
// name ("C" and the generator's next call number), kept once per text and type in the
// generator's list, with a second text and a library for constants that name host objects.
#pragma once

#include "platform/ryutil/rystring.h"

class JnRPGGeneratorBase;

class JnRPGConstObj {
public:
    // The text (empty for a null one) cut to the dialect's limit; the length given, or the
    // text's when 0, cut the same way. A null library is "*LIBL".
    JnRPGConstObj(JnRPGGeneratorBase* pGenerator, const char* pszText, int iLength, int eType,
                  const char* pszText2 = nullptr, const char* pszLibrary = nullptr);

    // The same text, as this constant keeps it, and the same type; the length is not
    // compared.
    int fMatches(const char* pszText, int eType) const;
    // The same second text and library (a null library counts as "*LIBL").
    int fMatchesHostObject(const char* pszText2, const char* pszLibrary) const;
    // A later request for a longer length: the constant is written after all code, so it
    // takes the longest length asked for, within the dialect's limit.
    void Lengthen(int iLength);

    char* pszGetName(char* pszBuf) const;
    // The text into a buffer of at least the dialect's limit and one bytes.
    char* pszGetText(char* pszBuf) const;
    const RyString& rkGetName() const { return m_strName; }
    const RyString& rkGetText() const { return m_strText; }
    int iGetLength() const { return m_iLength; }
    int eGetType() const { return m_eType; }

private:
    RyString m_strText;
    RyString m_strName;
    RyString m_strText2;
    RyString m_strText3;
    RyString m_strLibrary;
    int m_iLength = 0;
    int m_eType = 0;
    int m_iLimit = 256;
};
