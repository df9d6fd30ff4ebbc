// Model translation: the labels, messages and object names of the local model go out to
// plain text files, one line an object, and translated files come back. The menu's export
// and import of every label and message, and the dialog of the finer tools.
#pragma once

#include "winbase/dialogs/jnwindialog.h"

#include "platform/rygui/rycontrol.h"

#include <string>

class JnLocalMdl;
class JnObjType;

// File > Model Translation > Export and Import: every message and label in one file the user
// chooses.
void ExportModelTranslation();
void ImportModelTranslation();

// The line formats and file names of the translation files.
namespace RyNls {
// A text line's text as the writer escaped it, back as it was.
std::string Unescape(const std::string& strText);
// The letter of a variant number and the code of a language name.
const char* VariantLetter(int iFlavor);
const char* LanguageCode(const char* pszLanguage);
// Files in the folder of the model file.
std::string StringsFile(JnLocalMdl& mdl, JnObjType& type);
std::string NamesFile(JnLocalMdl& mdl, JnObjType& type);
std::string AllNamesFile(JnLocalMdl& mdl);
std::string AllSurrogatesFile(JnLocalMdl& mdl);
} // namespace RyNls

class NlsTools : public JnWinDialog {
public:
    // Builds the dialog over the parent, fills the type list and runs it.
    explicit NlsTools(Window* pParent);
    void Pressed(int iControlId) override;

    // The operations of the buttons; each needs the local model open. The per-type ones
    // report a null type as an internal error and do nothing.
    static void ExportTypeStrings(JnObjType* pType);
    static void ImportTypeStrings(JnObjType* pType);
    static void ExportTypeNames(JnObjType* pType);
    static void ImportTypeNames(JnObjType* pType);
    // Without dialog or message, on the type's default names file; 0 when it did not open.
    static int WriteTypeNames(JnObjType* pType);
    static int ReadTypeNames(JnObjType* pType);
    static void ListObjectNames();
    static void ListObjectSurrogates();
    // Every function of this model with a diagram of its own: its translation list written
    // to, or read back from, the list file the action diagram library names.
    static void ExportActionDiagrams();
    static void ImportActionDiagrams();

private:
    JnObjType* pkChosenType();

    RadioButton m_message;
    RadioButton m_label;
    ComboBox m_types;
    PushButton m_exportActionDiagrams;
    PushButton m_importActionDiagrams;
};
