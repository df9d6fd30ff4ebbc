/*
 * Moves translatable texts, object names and action diagram texts between the local model and text
 * files, for the menu commands and the NlsTools dialog. Exports collect the model's own objects of
 * a type and let each one write its line; imports read line by line, find the object by the number
 * that starts the line and store the quoted text in it. The RyNls functions derive default file
 * names from the model's folder, title, variant and language, so an import finds the file of an
 * export made under the same settings. Most commands return silently when no model is open or a
 * file cannot be opened.
 */
#include "program/main/main/jnnlstools.h"

#include "winbase/main/jnwinmdibase.h"

#include "actiondiagram/adfunc/jnadtextio.h"

#include "platform/ryguicore/rymodal.h"
#include "platform/ryutil/jnfiledesc.h"
#include "platform/ryutil/ryassert.h"
#include "platform/ryutil/rydbcs.h"
#include "platform/ryutil/ryresource.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetadata.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"
#include "repository/property/jnloadprop.h"
#include "repository/utils/jnapplication.h"
#include "resources/ids/nlstools.h"
#include "resources/ids/ui/nlstools.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <strings.h>
#include <vector>

namespace {
constexpr const char* kSource = "Src\\Main\\Main\\Nlstools";
constexpr const char* kNameFilter = "Name file (*.nm)|*.nm|All Files (*.*)|*.*|";

// A message's text, however long the path or name in it.
std::string Format(const char* pszFormat, ...) __attribute__((format(printf, 1, 2)));
std::string Format(const char* pszFormat, ...)
{
    va_list args;
    va_start(args, pszFormat);
    // The first vsnprintf uses up args, so the second pass needs its own copy. It must be made
    // before that first call, and each list needs its own va_end.
    va_list again;
    va_copy(again, args);
    int iLen = std::vsnprintf(nullptr, 0, pszFormat, args);
    va_end(args);
    std::string str(iLen > 0 ? static_cast<size_t>(iLen) : 0, '\0');
    // The first pass only measured the length. With "%ld" and 42 it is 2; the string gets two
    // characters, and the size of 3 passed here makes room for the terminator that vsnprintf adds.
    // A formatting error or an empty result gives an empty string.
    if (iLen > 0) std::vsnprintf(str.data(), str.size() + 1, pszFormat, again);
    va_end(again);
    return str;
}

// The boxes of model translation belong to the main frame and carry its caption.
int Box(const std::string& strText, unsigned uFlags)
{
    return RyGetModalService()->MessageBox(strText.c_str(), RyResText(kTxtModelTranslationCaption), uFlags,
                                           JnAppMainFrame());
}
void Inform(const std::string& strText) { Box(strText, MB_OK | MB_ICONINFORMATION); }

void ClearStatus()
{
    if (JnWinMDIBase* pFrame = JnAppMainFrame()) pFrame->SetMDIStatusText("");
}

// The objects of the type that the files carry: none from a library model. Collected first,
// so that the writers may walk the type's table themselves.
std::vector<JnObj*> OwnObjects(JnObjType& type)
{
    std::vector<JnObj*> objects;
    type.Objects().ForEach([&](JnObj* pObj) {
        if (!pObj->fIsFromLibrary()) objects.push_back(pObj);
    });
    return objects;
}

// The type's object of the surrogate, when it has exactly that type.
JnObj* FindOwn(JnObjType& type, LONG sur)
{
    JnObj* pObj = type.Objects().Find(sur);
    return pObj && pObj->pkGetObjType() == &type ? pObj : nullptr;
}

// Keeps the last separator, so callers append a file name directly: "C:\work\app.mdl" gives
// "C:\work\". Both kinds of slash count. A path without any gives an empty text, and the file name
// is then relative to the current directory.
std::string Folder(JnLocalMdl& mdl)
{
    std::string strPath = mdl.ModelPath();
    size_t iCut = strPath.find_last_of("/\\");
    return iCut == std::string::npos ? std::string() : strPath.substr(0, iCut + 1);
}

// A title shorter than n is returned whole, as substr stops at the end.
std::string TitleStart(JnLocalMdl& mdl, size_t n) { return std::string(mdl.Title()).substr(0, n); }

// One whole line of the file without its line end; false at the end of the file.
bool ReadLine(JnFileDesc& file, std::string& strLine)
{
    if (!file.fGetLine(strLine)) return false;
    while (!strLine.empty() && (strLine.back() == '\n' || strLine.back() == '\r')) strLine.pop_back();
    return true;
}

// strchr also matches the terminator of its own search string, so trailing null characters are
// removed along with the white space.
std::string TrimRight(std::string str)
{
    while (!str.empty() && std::strchr(" \t\r\n\v\f", str.back())) str.pop_back();
    return str;
}

std::string Trim(const std::string& str)
{
    std::string strOut = TrimRight(str);
    size_t i = strOut.find_first_not_of(" \t\r\n\v\f");
    return i == std::string::npos ? std::string() : strOut.substr(i);
}

// The text between the first double quote at or after the place and the last one of the line
// with its trailing white space trimmed; false without two of them.
bool QuotedText(const std::string& strLine, size_t iFrom, std::string& strText)
{
    // The closing quote is searched from the end, so quotes inside the text survive: 12,"Say "yes"
    // now" gives Say "yes" now. A line with a single quote finds the same place twice and is
    // refused by the iClose <= iOpen test.
    const std::string strTrimmed = TrimRight(strLine);
    size_t iOpen = strTrimmed.find('"', iFrom);
    if (iOpen == std::string::npos) return false;
    size_t iClose = strTrimmed.rfind('"');
    if (iClose == std::string::npos || iClose <= iOpen) return false;
    // Escapes are resolved after the quotes are cut off, so they have no influence on where the
    // text ends.
    strText = RyNls::Unescape(strTrimmed.substr(iOpen + 1, iClose - iOpen - 1));
    return true;
}

// Stores a label's or a message's translated text; 1 when the object took it.
int StoreText(JnObj& obj, JnObjType& type, const std::string& strText)
{
    // Any type other than the label type is stored as a message, so callers must pass one of those
    // two. The result is added to the import's count.
    PropType eType = &type == pk_TYPE_Label ? LP_LABEL : LP_MESSAGE;
    obj.SaveFromBuf(eType, strText.c_str(), static_cast<LONG>(strText.size()));
    return 1;
}

JnLocalMdl* Model() { return JnAppLocalMdl(); }
} // namespace

// ---- line formats and file names ----

std::string RyNls::Unescape(const std::string& strText)
{
    std::string strOut;
    for (size_t i = 0; i < strText.size(); ++i) {
        char c = strText[i];
        // A double-byte character is copied whole. Its second byte can have the value of a
        // backslash and would otherwise be taken for the start of an escape.
        if (RyIsLeadByte(c) && i + 1 < strText.size()) {
            strOut += c;
            strOut += strText[++i];
        } else if (c == '\\') {
            // A lone backslash at the end of the text is dropped. In the middle, a\nb becomes two
            // letters with a line feed between them, and a\tb becomes ab.
            if (++i >= strText.size()) break;
            switch (strText[i]) {
            case '\\': strOut += '\\'; break;
            case 'n': strOut += '\n'; break;
            case 'r': strOut += '\r'; break;
            default: break; // an unknown escape drops both characters
            }
        } else {
            strOut += c;
        }
    }
    return strOut;
}

// The letter is part of the strings file name, so changing one keeps imports from finding files
// exported before.
const char* RyNls::VariantLetter(int iFlavor)
{
    switch (iFlavor) {
    case 0: return "B";
    case 1: return "A";
    case 2: return "5";
    case 3: return "O";
    default: return "X";
    }
}

// Gives the extension of the strings file. The comparison is case-sensitive, and a null or
// unlisted name gives "LNG", so all unlisted languages share one extension.
const char* RyNls::LanguageCode(const char* pszLanguage)
{
    static const struct {
        const char* pszName;
        const char* pszCode;
    } kCodes[] = {
        {"Base", "ENG"},       {"Swedish", "SVE"},  {"Croatian", "CRO"},  {"Dutch", "NLD"},
        {"Finnish", "FIN"},    {"French", "FRA"},   {"German", "DEU"},    {"Greek", "ELL"},
        {"Portuguese", "PTG"}, {"Spanish", "ESP"},  {"Slovenian", "SLO"}, {"Swiss German", "DES"},
        {"Italian", "ITA"},    {"Japanese", "JPN"}, {"Danish", "DAN"},    {"Czech", "CSY"},
        {"Norwegian", "NOR"},  {"Korean", "KOR"},   {"Icelandic", "ISL"}, {"Traditional Chinese", "CHT"},
    };
    for (const auto& code : kCodes)
        if (pszLanguage && std::strcmp(pszLanguage, code.pszName) == 0) return code.pszCode;
    return "LNG";
}

// Combines the first letter of the type's ID name, four characters of the title, the variant and
// the language. A type starting with M in a model titled Orders, variant 0 and German, gives
// M_Orde_B.DEU. Export and import both call this, so the variant and language must be the same at
// both times to reach the same file.
std::string RyNls::StringsFile(JnLocalMdl& mdl, JnObjType& type)
{
    const std::string strLanguage = NameLanguage(mdl.CurrentLanguageId());
    return Folder(mdl) + std::string(type.IDName()).substr(0, 1) + "_" + TitleStart(mdl, 4) + "_" +
           VariantLetter(mdl.iGetCurrentFlavor()) + "." + LanguageCode(strLanguage.c_str());
}

// Takes five characters of the title followed by the ID name, so Orders gives Order, the ID name
// and .NM. Variant and language play no part here: exporting names in another language to the
// default file replaces the earlier one.
std::string RyNls::NamesFile(JnLocalMdl& mdl, JnObjType& type)
{
    return Folder(mdl) + TitleStart(mdl, 5) + type.IDName() + ".NM";
}

// Unlike the names file of a single type, this one takes eight characters of the title. The
// surrogate list shares that stem and differs only in its extension.
std::string RyNls::AllNamesFile(JnLocalMdl& mdl) { return Folder(mdl) + TitleStart(mdl, 8) + ".TXT"; }

std::string RyNls::AllSurrogatesFile(JnLocalMdl& mdl) { return Folder(mdl) + TitleStart(mdl, 8) + ".SUR"; }

// ---- the menu's export and import ----

void ExportModelTranslation()
{
    JnLocalMdl* pMdl = Model();
    if (!pMdl || !pk_TYPE_Message || !pk_TYPE_Label) return;
    RyFileFilter filter = RyParseFileFilter(RyResText(kTxtTranslationFileFilter));
    RyFileRequest request;
    request.pParent = JnAppMainFrame();
    request.filters = filter.entries;
    request.strDefaultExt = "txt";
    request.fSave = 1;
    request.fOverwritePrompt = 1;
    request.strTitle = RyResText(kTxtTranslationExportTitle);
    std::string strPath;
    // Cancelling the dialog ends the command without a message.
    if (!RyGetModalService()->FileDialog(request, strPath) || strPath.empty()) return;
    JnFileDesc file;
    if (!file.fOpen(strPath.c_str(), "w")) return;
    for (JnObjType* pType : {pk_TYPE_Message, pk_TYPE_Label})
        for (JnObj* pObj : OwnObjects(*pType)) pObj->WriteLargeProperty(file);
    // The success message depends on what Close reports, so a file that was not written completely
    // is not announced as exported.
    int fWritten = file.Close();
    if (!fWritten) return;
    Inform(Format(RyResText(kMsgTranslationExported), strPath.c_str()));
    ClearStatus();
}

void ImportModelTranslation()
{
    JnLocalMdl* pMdl = Model();
    if (!pMdl || !pk_TYPE_Message || !pk_TYPE_Label) return;
    RyFileFilter filter = RyParseFileFilter(RyResText(kTxtTranslationFileFilter));
    RyFileRequest request;
    request.pParent = JnAppMainFrame();
    request.filters = filter.entries;
    request.strDefaultExt = "txt";
    request.fMustExist = 1;
    request.strTitle = RyResText(kTxtTranslationImportTitle);
    std::string strPath;
    if (!RyGetModalService()->FileDialog(request, strPath) || strPath.empty()) return;

    // The configuration's names come from a shared buffer: each is copied before the next.
    const std::string strVersion = NameVersion(pMdl->CurrentVersionId());
    const std::string strLevel = NameLevel(pMdl->CurrentLevelId());
    const std::string strFlavor = NameFlavor(pMdl->CurrentFlavorId());
    const std::string strLanguage = NameLanguage(pMdl->CurrentLanguageId());
    std::string strConfirm = Format(RyResText(kMsgTranslationConfirmImport), pMdl->JNModelPath(), pMdl->UserName(),
                                    strVersion.c_str(), strLevel.c_str(), strFlavor.c_str(), strLanguage.c_str());
    // The user confirms the current model, version, level, variant and language, since the texts
    // are stored into whichever configuration is active. Anything but OK leaves before the file is
    // opened.
    if (RyGetModalService()->MessageBox(strConfirm.c_str(), RyResText(kTxtTranslationConfirmCaption),
                                        MB_OKCANCEL | MB_ICONEXCLAMATION, JnAppMainFrame()) != IDOK)
        return;

    JnFileDesc file;
    if (!file.fOpen(strPath.c_str(), "r")) return;
    long lTotal = 0, lCount = 0;
    std::string strLine;
    while (ReadLine(file, strLine)) {
        ++lTotal;
        // surrogate, configuration index, version, level, variant, language, type, name, text
        size_t iComma = strLine.find(',');
        bool fGood = iComma != std::string::npos;
        // After the first comma this loop steps over five more, so iComma ends at the sixth, just
        // before the type. iTypeEnd is the seventh. In 5,1,2,3,4,6,LBL,Save,"Store" the type is
        // LBL and the search for the quoted text starts behind it. Too few commas make the line
        // bad.
        for (int i = 0; fGood && i < 5; ++i) fGood = (iComma = strLine.find(',', iComma + 1)) != std::string::npos;
        size_t iTypeEnd = fGood ? strLine.find(',', iComma + 1) : std::string::npos;
        fGood = iTypeEnd != std::string::npos;
        JnObjType* pType = nullptr;
        std::string strText;
        if (fGood) {
            std::string strType = Trim(strLine.substr(iComma + 1, iTypeEnd - iComma - 1));
            // Only LBL and MSG are accepted, in capitals, though blanks around them are allowed.
            // Any other type is treated as a badly formed line.
            pType = strType == "LBL" ? pk_TYPE_Label : strType == "MSG" ? pk_TYPE_Message : nullptr;
            fGood = pType && QuotedText(strLine, iTypeEnd, strText);
        }
        if (!fGood) {
            // lTotal already counts this line, so it is its number starting from 1. Yes skips the
            // line and goes on; any other answer ends the import without a summary, and the texts
            // stored so far stay in the model.
            if (Box(Format(RyResText(kMsgTranslationLineFormat), lTotal), MB_YESNO | MB_ICONSTOP) != IDYES) {
                file.Close();
                return;
            }
            continue;
        }
        // atol reads the digits up to the first comma. A surrogate unknown to this type is skipped
        // without a question and shows up only as the difference between the two counts in the
        // final message.
        if (JnObj* pObj = FindOwn(*pType, std::atol(strLine.c_str()))) lCount += StoreText(*pObj, *pType, strText);
    }
    file.Close();
    Inform(Format("The translations of %ld (total %ld) labels and messages have been imported from file\n %s.", lCount,
                  lTotal, strPath.c_str()));
    ClearStatus();
}

// ---- the dialog ----

NlsTools::NlsTools(Window* pParent)
    : JnWinDialog(pParent, kDlgNlsTools), m_message(this, kCtlNlsMessage), m_label(this, kCtlNlsLabel),
      m_types(this, kCtlNlsObjectType), m_exportActionDiagrams(this, kCtlNlsExportActionDiagrams),
      m_importActionDiagrams(this, kCtlNlsImportActionDiagrams)
{
    // Messages are preselected, so the strings buttons have a type from the start.
    m_message.SetChecked(1);
    // Triple types are left out of the list. Show comes last in the constructor, so everything the
    // dialog displays has to be filled in before it.
    if (JnMetaData* pMeta = JnAppMetaData())
        for (JnObjType* pType = pMeta->Types(); pType; pType = pType->Next())
            if (!pType->fIsTriple()) m_types.AddString(pType->pszGetName());
    Show();
}

// Maps the text of the type box back to a type, ignoring case. Empty text brings up a request to
// choose; a name that matches no type returns null quietly, and the caller does nothing.
JnObjType* NlsTools::pkChosenType()
{
    RyString strName = m_types.GetText();
    if (strName.IsEmpty()) {
        Box("Please select an object type from the listbox first.", MB_OK | MB_ICONEXCLAMATION);
        return nullptr;
    }
    if (JnMetaData* pMeta = JnAppMetaData())
        for (JnObjType* pType = pMeta->Types(); pType; pType = pType->Next())
            if (strcasecmp(pType->pszGetName(), strName.c_str()) == 0) return pType;
    return nullptr;
}

namespace {
// The fourteen types whose names Export All and Import All carry.
std::vector<JnObjType*> NameFileTypes()
{
    return {pk_TYPE_CodeLibrary, pk_TYPE_Diagram, pk_TYPE_Entity,   pk_TYPE_Field, pk_TYPE_Function,
            pk_TYPE_Label,       pk_TYPE_Message, pk_TYPE_Page,     pk_TYPE_Panel, pk_TYPE_Report,
            pk_TYPE_SubjectArea, pk_TYPE_Table,   pk_TYPE_Variable, pk_TYPE_View};
}
} // namespace

void NlsTools::Pressed(int iControlId)
{
    // The radio buttons matter to the two strings commands only. The names commands ask
    // pkChosenType instead, and the commands for all names use the fixed list above.
    JnObjType* pStringsType = m_message.isChecked() ? pk_TYPE_Message : m_label.isChecked() ? pk_TYPE_Label : nullptr;
    switch (iControlId) {
    case kCtlNlsExportStrings:
        if (pStringsType) ExportTypeStrings(pStringsType);
        break;
    case kCtlNlsImportStrings:
        if (pStringsType) ImportTypeStrings(pStringsType);
        break;
    case kCtlNlsExportNames:
        if (JnObjType* pType = pkChosenType()) ExportTypeNames(pType);
        break;
    case kCtlNlsImportNames:
        if (JnObjType* pType = pkChosenType()) ImportTypeNames(pType);
        break;
    case kCtlNlsExportAllNames:
        for (JnObjType* pType : NameFileTypes()) WriteTypeNames(pType);
        Inform("All object names have been exported.");
        break;
    case kCtlNlsImportAllNames:
        for (JnObjType* pType : NameFileTypes()) ReadTypeNames(pType);
        Inform("The translation of all object names has been imported.");
        break;
    case kCtlNlsExportActionDiagrams: ExportActionDiagrams(); break;
    case kCtlNlsImportActionDiagrams: ImportActionDiagrams(); break;
    case kCtlNlsListNames: ListObjectNames(); break;
    case kCtlNlsListSurrogates: ListObjectSurrogates(); break;
    // Controls not handled here go to the base class and leave the status text alone; every
    // command handled above ends with ClearStatus.
    default: JnWinDialog::Pressed(iControlId); return;
    }
    ClearStatus();
}

namespace {
// Writes or reads the translation list of every function of this model that has a diagram of
// its own; the functions are collected first, as reading a list back stores the diagram.
void TranslateActionDiagrams(int fWrite)
{
    if (!Model() || !pk_TYPE_Function) return;
    for (JnObj* pFunction : OwnObjects(*pk_TYPE_Function))
        if (pFunction->fHasRealLP(LP_ACTIONDIAGRAM)) RYTranslateAD(pFunction, fWrite);
}
} // namespace

void NlsTools::ExportActionDiagrams()
{
    if (!Model()) return;
    TranslateActionDiagrams(1);
    Inform("Action diagrams have been exported.");
}

// The 0 selects reading in the helper shared with the export, and no message follows.
void NlsTools::ImportActionDiagrams() { TranslateActionDiagrams(0); }

void NlsTools::ExportTypeStrings(JnObjType* pType)
{
    RY_ASSERT(pType, return);
    JnLocalMdl* pMdl = Model();
    if (!pMdl) return;
    std::string strPath = RyNls::StringsFile(*pMdl, *pType);
    JnFileDesc file;
    // Opening for writing replaces an earlier export under the same derived name, with no question
    // asked.
    if (!file.fOpen(strPath.c_str(), "w")) return;
    for (JnObj* pObj : OwnObjects(*pType)) pObj->WriteLargeProperty(file);
    if (!file.Close()) return;
    Inform(Format("%s strings have been exported to file\n %s.", pType->pszGetName(), strPath.c_str()));
}

// Reads the file that ExportTypeStrings would write under the current settings. The check is
// looser than in ImportModelTranslation: a line needs only a comma and a quoted text, and the type
// comes from the caller. Lines that fail are skipped without a question but still count in the
// total.
void NlsTools::ImportTypeStrings(JnObjType* pType)
{
    RY_ASSERT(pType, return);
    JnLocalMdl* pMdl = Model();
    if (!pMdl) return;
    std::string strPath = RyNls::StringsFile(*pMdl, *pType);
    JnFileDesc file;
    if (!file.fOpen(strPath.c_str(), "r")) return;
    long lTotal = 0, lCount = 0;
    std::string strLine, strText;
    while (ReadLine(file, strLine)) {
        ++lTotal;
        if (strLine.find(',') == std::string::npos || !QuotedText(strLine, 0, strText)) continue;
        if (JnObj* pObj = FindOwn(*pType, std::atol(strLine.c_str()))) lCount += StoreText(*pObj, *pType, strText);
    }
    file.Close();
    Inform(Format("The translations of %ld (total %ld) %s strings have been imported from file\n %s.", lCount, lTotal,
                  pType->pszGetName(), strPath.c_str()));
}

namespace {
void WriteNames(JnObjType& type, JnFileDesc& file)
{
    for (JnObj* pObj : OwnObjects(type)) pObj->WriteObjectName(file);
}

void ReadNames(JnObjType& type, JnFileDesc& file)
{
    std::string strLine;
    while (ReadLine(file, strLine)) {
        size_t iOpen = strLine.find('"');
        // The name ends at the next quote, not at the last one as in QuotedText, and no escapes
        // are resolved: 7,"Order","x" gives Order. Without an opening quote iClose becomes npos
        // too, so the test below covers both.
        size_t iClose = iOpen == std::string::npos ? iOpen : strLine.find('"', iOpen + 1);
        if (strLine.find(',') == std::string::npos || iClose == std::string::npos) continue;
        if (JnObj* pObj = FindOwn(type, std::atol(strLine.c_str())))
            pObj->fSetName(strLine.substr(iOpen + 1, iClose - iOpen - 1).c_str());
    }
}

// The name file chosen by the user, the type's default name file offered; empty when none.
std::string ChooseNameFile(JnObjType& type, int fSave)
{
    JnLocalMdl* pMdl = Model();
    if (!pMdl) return {};
    std::string strDefault = RyNls::NamesFile(*pMdl, type);
    std::string strTitle = fSave ? "Specify output file" : "Specify input file";
    // The dialog takes its title and default name from these globals, so they must be set before
    // it is created. They point into the local strings and are cleared afterwards, because the
    // strings end with this function.
    pszJNDialogTitle = strTitle.data();
    pszJNDialogIniFile = strDefault.data();
    JnFileDialog dialog(JnAppMainFrame(), kNameFilter, fSave, !fSave, nullptr, nullptr);
    pszJNDialogTitle = nullptr;
    pszJNDialogIniFile = nullptr;
    return dialog.Result() == 1 ? std::string(dialog.GetFileName()) : std::string();
}
} // namespace

void NlsTools::ExportTypeNames(JnObjType* pType)
{
    RY_ASSERT(pType, return);
    std::string strPath = ChooseNameFile(*pType, 1);
    JnFileDesc file;
    // An empty path means that the user cancelled or no model is open, and then no file is
    // touched.
    if (strPath.empty() || !file.fOpen(strPath.c_str(), "w")) return;
    WriteNames(*pType, file);
    if (!file.Close()) return;
    Inform(Format("Object names of type %s have been exported to file\n %s.", pType->pszGetName(), strPath.c_str()));
}

void NlsTools::ImportTypeNames(JnObjType* pType)
{
    RY_ASSERT(pType, return);
    std::string strPath = ChooseNameFile(*pType, 0);
    JnFileDesc file;
    if (strPath.empty() || !file.fOpen(strPath.c_str(), "r")) return;
    ReadNames(*pType, file);
    file.Close();
    Inform(Format("The translation of object names of type %s has been imported from file\n %s.", pType->pszGetName(),
                  strPath.c_str()));
}

// Writes to the derived file name with neither a dialog nor a message, so that Pressed can run it
// for a whole list of types. The result is that of Close, or 0 when nothing could be opened.
int NlsTools::WriteTypeNames(JnObjType* pType)
{
    RY_ASSERT(pType, return 0);
    JnLocalMdl* pMdl = Model();
    JnFileDesc file;
    if (!pMdl || !file.fOpen(RyNls::NamesFile(*pMdl, *pType).c_str(), "w")) return 0;
    WriteNames(*pType, file);
    return file.Close();
}

// The silent counterpart of WriteTypeNames. A type without a name file returns 0 and its objects
// keep their names, so a partly translated set of files can be read.
int NlsTools::ReadTypeNames(JnObjType* pType)
{
    RY_ASSERT(pType, return 0);
    JnLocalMdl* pMdl = Model();
    JnFileDesc file;
    if (!pMdl || !file.fOpen(RyNls::NamesFile(*pMdl, *pType).c_str(), "r")) return 0;
    ReadNames(*pType, file);
    file.Close();
    return 1;
}

namespace {
// Every object of every type in the metamodel's order, one line each into the file.
template <class F> int WriteEveryObject(const std::string& strPath, F fnWrite)
{
    JnMetaData* pMeta = JnAppMetaData();
    JnFileDesc file;
    if (!pMeta || !file.fOpen(strPath.c_str(), "w")) return 0;
    // Goes through all types, including the triple types that the dialog's list leaves out;
    // objects from library models are still skipped by OwnObjects. The callback decides what each
    // line contains, which lets both listings share this walk.
    for (JnObjType* pType = pMeta->Types(); pType; pType = pType->Next())
        for (JnObj* pObj : OwnObjects(*pType)) fnWrite(*pObj, file);
    return file.Close();
}
} // namespace

void NlsTools::ListObjectNames()
{
    JnLocalMdl* pMdl = Model();
    if (!pMdl) return;
    std::string strPath = RyNls::AllNamesFile(*pMdl);
    // The message appears only after the whole file was written and closed; a result of 0 ends the
    // command quietly.
    if (!WriteEveryObject(strPath, [](JnObj& obj, JnFileDesc& file) { obj.WriteObjectName(file); })) return;
    Inform(Format("All object names have been exported to file\n %s.", strPath.c_str()));
}

void NlsTools::ListObjectSurrogates()
{
    JnLocalMdl* pMdl = Model();
    if (!pMdl) return;
    std::string strPath = RyNls::AllSurrogatesFile(*pMdl);
    // Differs from ListObjectNames in the writer called for each object and in the .SUR extension,
    // so the two listings do not overwrite each other.
    if (!WriteEveryObject(strPath, [](JnObj& obj, JnFileDesc& file) { obj.WriteObjectSur(file); })) return;
    Inform(Format("All object surrogate names have been exported to file\n %s.", strPath.c_str()));
}
