// The program's command line: the model file, the batch mode word ("gen", "genbuild",
// "build" or "import") and the import's input file, and the switches of a start by COM.
#pragma once

#include "platform/ryutil/rystring.h"

#include <string>
#include <vector>

class RyCommandLineInfo {
public:
    // Empties both strings and the model file, then takes the words in order.
    void Parse(const std::vector<std::string>& args);
    // One word; a flag word comes without its "-" or "/".
    void ParseParam(const char* pszParam, int fFlag, int fLast);

    int fIsGen() const;
    int fIsGenBuild() const;
    int fIsBuild() const;
    int fIsImport() const;
    // Started by COM with the embedding or automation switch: nothing is opened.
    int fIsEmbedded() const { return m_fEmbedded; }

    RyString GetModeWord() const { return m_strModeWord; }
    RyString GetImportFile() const { return m_strImportFile; }
    void SetModeWord(const char* pszWord) { m_strModeWord = pszWord; }
    void SetImportFile(const char* pszFile) { m_strImportFile = pszFile; }

    // The model file: the first plain word.
    RyString m_strFileName;

private:
    RyString m_strModeWord;
    RyString m_strImportFile;
    int m_fEmbedded = 0;
};
