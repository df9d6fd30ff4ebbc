// The application's locale: the user's language, taken from the system profile, and the
// code page the system's texts are in.
#pragma once

#include "platform/ryutil/rystring.h"

class RyLocale {
public:
    // The single-byte code page of every text inside the system.
    static constexpr int kCodePage = 1252;

    // Reads the language once: key "SLanguage" of section "INTL" of the system profile,
    // "enu" when there is none.
    RyLocale();

    // The three-letter language code as the profile writes it ("enu", "jpn" ...).
    RyString m_osGetsLanguage() const { return m_strLanguage; }
    int m_iGetCodePage() const { return kCodePage; }
    // The ANSI code page of the user's language: 932 Japanese, 936 simplified and 950
    // traditional Chinese, 949 Korean, else 1252.
    int m_iGetAnsiCodePage() const;
    // Whether that code page is a double-byte one.
    int m_fIsDBCS() const { return m_iGetAnsiCodePage() != kCodePage; }

private:
    RyString m_strLanguage;
};
