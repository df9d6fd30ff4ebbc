// The importer of COM type libraries: one importer turns one library into a package with its
// components, interfaces, members and COM fields. Its static part (the shared texts of COM
// types, valid unique names, GUID texts) needs no import in progress; the wrappers of the
// component manager use it as much as the import does.
#pragma once

#include "repository/cmpmgr/rypackage.h"

#include "platform/oleaut/oaregstore.h"
#include "platform/oleaut/oatypeinfo.h"
#include "platform/ryutil/rystring.h"

#include <vector>

class JnObj;
class JnObjType;
class ProgressControl;
class RyComponentManager;
class TextControl;
class Window;

// The result of an import step that answers a status code.
struct RyHRESULT {
    HRESULT hr;
};

// The names of the packages an import made; the array and its texts belong to the caller.
using RyPkgNameArray = std::vector<RyString*>;

// The name form of a GUID: 32 hexadecimal digits, the third group in lower case.
inline constexpr const char kGuidNameForm[] = "%08lX%04X%04x%02X%02X%02X%02X%02X%02X%02X%02X";

class RyCOMImport {
public:
    // Reads the rename rules of the configuration file; the windows and the package-name
    // array are the caller's to set. Libraries are found and loaded through the store.
    explicit RyCOMImport(RyTypeLibStore& store = RyProgramTypeLibStore());
    RyCOMImport(const RyCOMImport&) = delete;
    RyCOMImport& operator=(const RyCOMImport&) = delete;
    ~RyCOMImport();

    // The progress dialog's caption, its library and status lines and its bar; not owned.
    void UpdateWindows(TextControl* pDialog, TextControl* pLibText, TextControl* pStatusText, ProgressControl* pBar);
    void SetPkgArr(RyPkgNameArray* pPkgArr);

    // Imports the library: 0 on success, 2 when the package is not imported, a failure
    // code otherwise. The parent window is not used.
    RyHRESULT ImportTypeLib(Window* pParent, RyComponentManager* pMgr, RyString strDisplayName, RyString strPath,
                            RyString strVersion, RyString strLcid, RyString strLibId, RyString strLibIdName,
                            RyPackage::eLanguage eLang, int fKeepExisting);

    // The summaries the import collected, each line ending in "\r\n".
    RyString& GetStatSummary() { return m_strStatSummary; }
    RyString& GetCtrlSummary() { return m_strCtrlSummary; }

    // The name of the type a description stands for: pointers, arrays and safe arrays give
    // their element's name, a user-defined type its referenced type's name, any other its
    // C-side type name.
    static RyString TYPEDESCtoString(ITypeInfo* pInfo, TYPEDESC* pDesc);
    // The same; 0, with the text of the failure, when a user-defined type cannot be read.
    static int fTYPEDESCtoString(ITypeInfo* pInfo, TYPEDESC* pDesc, RyString& str);
    // The model's C-side type name of a VARTYPE (its low 12 bits); "BAD VARTYPE" past 72.
    static RyString GetCTypeString(unsigned short vt);
    // The COM type name; "Enum" for the enumeration mark 0xFFFF.
    static RyString GetComTypeString(unsigned short vt);
    // The model type class; empty from 32 on.
    static RyString GetTypeSysString(unsigned short vt);

    // A valid model name, unique among the objects of the type in the scope, of at most 32
    // characters; an empty name becomes the type's name and the counter, which is raised.
    static RyString GetUniqueValidName(const RyString& strName, JnObjType* pType, JnObj* pScope, int& iRefCount);
    // 0 when the character is one that no object name may hold.
    static int RyIsValid(char c);
    // The GUID's fields (Data1, Data2, Data3, then the eight bytes) through the format.
    static RyString FormatGUIDAsString(GUID guid, const RyString& strFormat);
    // The GUID of a name-form text; the zero GUID for a text that is none. Always 0.
    static int32_t FormatRyNameAsGUID(const char* pszName, GUID& guid);

    // The import's running counter of generated names.
    static int GetRefCount() { return m_iRefCount; }
    static void SetRefCount(int i) { m_iRefCount = i; }

private:
    RyTypeLibStore& m_store;
    TextControl* m_pDialog = nullptr;
    TextControl* m_pLibText = nullptr;
    TextControl* m_pStatusText = nullptr;
    ProgressControl* m_pBar = nullptr;
    RyPkgNameArray* m_pPkgArr = nullptr;
    RyString m_strStatSummary;
    RyString m_strCtrlSummary;

    static int m_iRefCount;
};
