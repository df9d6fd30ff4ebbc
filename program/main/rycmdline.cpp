// The program's command line.
#include "program/main/rycmdline.h"

#include "platform/ryutil/ryresource.h"
#include "resources/ids/program.h"

#include <strings.h>

#include <algorithm>
#include <cctype>

namespace {
// Sorts the words of the command line into a model file, a batch mode word and an import file.
// Parse clears earlier results and hands each word, without its switch sign, to ParseParam, which
// goes by position: the first plain word is the model file, and only later ones can be a mode word
// or an import file. The mode questions compare the kept word with the text resources, ignoring
// case.
int fIsWord(const RyString& strWord, int iTextId) { return strcasecmp(strWord.c_str(), RyResText(iTextId)) == 0; }

// The extension of the last part of a path, with its dot; "" when there is none.
std::string Extension(const std::string& strPath)
{
    size_t iSlash = strPath.find_last_of("/\\");
    size_t iDot = strPath.rfind('.');
    // A dot before the last slash belongs to a folder: "a.b/model" has no extension.
    if (iDot == std::string::npos || (iSlash != std::string::npos && iDot < iSlash)) return "";
    return strPath.substr(iDot);
}
} // namespace

void RyCommandLineInfo::Parse(const std::vector<std::string>& args)
{
    m_strFileName = "";
    m_strModeWord = "";
    m_strImportFile = "";
    m_fEmbedded = 0;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& strWord = args[i];
        // A path begins with '/' here: a word is a "/" switch only when no other '/' follows.
        int fFlag = strWord.size() > 1 &&
                    (strWord[0] == '-' || (strWord[0] == '/' && strWord.find('/', 1) == std::string::npos));
        ParseParam(strWord.c_str() + (fFlag ? 1 : 0), fFlag, i + 1 == args.size());
    }
}

void RyCommandLineInfo::ParseParam(const char* pszParam, int fFlag, int)
{
    if (fFlag) {
        if (strcasecmp(pszParam, "Embedding") == 0 || strcasecmp(pszParam, "Automation") == 0) m_fEmbedded = 1;
        // Other switches are passed over in silence.
        return;
    }
    // The first plain word is taken unseen, so "gen" in first place is a file name and not a mode.
    if (m_strFileName.IsEmpty()) {
        m_strFileName = pszParam;
        return;
    }
    RyString strWord(pszParam);
    if (fIsWord(strWord, kTxtModeGen) || fIsWord(strWord, kTxtModeGenBuild) || fIsWord(strWord, kTxtModeBuild) ||
        fIsWord(strWord, kTxtModeImport)) {
        m_strModeWord = strWord;
        return;
    }
    std::string strExt = Extension(pszParam);
    std::transform(strExt.begin(), strExt.end(), strExt.begin(), [](unsigned char c) { return std::toupper(c); });
    // Upper case on both sides makes "x.ifm" match. Of several such files the last one stays;
    // other words are dropped.
    if (strExt == ".IFM" || strExt == ".IDM") m_strImportFile = strWord;
}

int RyCommandLineInfo::fIsGen() const { return fIsWord(m_strModeWord, kTxtModeGen); }
int RyCommandLineInfo::fIsGenBuild() const { return fIsWord(m_strModeWord, kTxtModeGenBuild); }
int RyCommandLineInfo::fIsBuild() const { return fIsWord(m_strModeWord, kTxtModeBuild); }
int RyCommandLineInfo::fIsImport() const { return fIsWord(m_strModeWord, kTxtModeImport); }
