// The importer of COM type libraries: one importer turns one library into a package with its
// components, interfaces, members and COM fields. Its static part (the shared texts of COM
// types, valid unique names, GUID texts) needs no import in progress; the wrappers of the
// component manager use it as much as the import does.
#pragma once

#include "repository/cmpmgr/rypackage.h"

#include "platform/oleaut/oaregstore.h"
#include "platform/oleaut/oatypeinfo.h"
#include "platform/ryutil/rystring.h"

#include <map>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

class Bitmap;
class RyCMFldbase;
class JnObj;
class JnObjType;
class ProgressControl;
class RyComponent;
class RyComponentManager;
class RyInterface;
class RyIntMethod;
class RyIntMethodParm;
class RyIntProperty;
class TextControl;
class Window;
using HBITMAP = Bitmap*;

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

    // The progress dialog: its caption, the library and status lines (cut to 49 characters
    // with "..."), the bar; a cancel is pending while the caption says so.
    void SetCaption(const RyString& str);
    void SetLibName(const RyString& str);
    void SetStatusMsg(const char* pszFormat, ...) __attribute__((format(printf, 2, 3)));
    void SetProgress(int iPos, int iTotal);
    int WasCancelPressed();

    // The package's rename rules: whether it has any, and a name after them.
    int HasImportAttrib(const RyString& strPackage);
    RyString GetNewName(const RyString& strPackage, const RyString& strName);

    // Gives the package and the packages it imports to "*RY_OCM" (flag set) or "Admin".
    static RyHRESULT ChangeUserOfPkgs(RyPackage* pPackage, int fComponentUser);
    // The file of the package's registered type library; empty when it is not registered.
    static RyString GetTypeLibName(RyPackage* pPackage, RyTypeLibStore& store = RyProgramTypeLibStore());
    // The library's picture (its file's first icon, 32 by 32) and its registered file; the
    // caller frees the bitmap through the picture service. Null when there is none.
    static HBITMAP GetIconAndPathForPkg(const GUID& libid, unsigned long ulMajor, unsigned long ulMinor,
                                        RyString& strPath, RyTypeLibStore& store = RyProgramTypeLibStore());
    // The registered toolbox bitmap of a class ("ToolboxBitmap32", else "ToolboxBitmap": a
    // file, a comma and a resource id); null when there is none.
    static HBITMAP GetToolboxBitmapForUUID(const GUID& clsid, RyTypeLibStore& store = RyProgramTypeLibStore());
    // Whether the component's class is registered as a control.
    static int IsControl(JnObj* pComponent, RyTypeLibStore& store = RyProgramTypeLibStore());
    // The package that holds the user-defined type of the description: the package itself or
    // one it imports, by the containing library's UUID.
    static JnObj* GetPkgOfParentFld(ITypeInfo* pInfo, TYPEDESC* pDesc, RyPackage* pPackage);

    // The documentation of a member (MEMBERID_NIL: the type) or of a library's type (-1: the
    // library); outputs may be null and are left as they were on a failure.
    static HRESULT GetDocumentation(ITypeInfo* pInfo, MEMBERID memid, RyString* pName, RyString* pHelpString,
                                    RyString* pHelpContext, RyString* pHelpFile);
    static HRESULT GetDocumentation(ITypeLib* pLib, int iIndex, RyString* pName, RyString* pHelpString,
                                    RyString* pHelpContext, RyString* pHelpFile);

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

    // COM status codes as text. The name, or the code as "0x" and 8 lower-case hexadecimal
    // digits; never null.
    static const char* _GetScodeString(int32_t lCode);
    // The family whose range holds the code ("CLASSFACTORY_E_FIRST...CLASSFACTORY_E_LAST"), or null.
    static const char* _GetScodeRangeString(int32_t lCode);
    // "FACILITY_NULL" ... "FACILITY_WINDOWS" for facilities 0 to 8, else "<Unknown Facility>".
    static const char* _GetFacilityString(int32_t lCode);
    // "SEVERITY_ERROR" for a negative code, else "SEVERITY_SUCCESS".
    static const char* _GetSeverityString(int32_t lCode);
    // The name, a blank, and "($" with the code in 8 upper-case hexadecimal digits and ")".
    // Each call overwrites the text of the last; HRtoString gives the same buffer.
    static const char* _GetFullScodeString(int32_t lCode);
    static char* HRtoString(int32_t lCode);
    // The text, a line break, and the code's message; there is no system text of codes here, so
    // the line says so before the code. One OK button; returns when it is pressed.
    static void ErrorMessage(const RyString& strText, int32_t lCode);

private:
    using InfoPtr = CComPtr<ITypeInfo>;
    using LibPtr = CComPtr<ITypeLib>;

    // The driver and the package.
    HRESULT GetTypeLib(LibPtr& pLib, const RyString& strPath, const RyString& strVersion, const RyString& strLcid,
                       const RyString& strLibId);
    HRESULT AddCOMPackage(LibPtr& pLib, RyComponentManager* pMgr, RyString& strName, unsigned long ulMajor,
                          unsigned long ulMinor, RyPackage*& pPackage, RyPackage::eLanguage eLang, int fKeepExisting);
    HRESULT AddCOMTypes(RyPackage* pPackage, LibPtr& pLib);
    // Of the interfaces whose members were read, takes away the methods and properties that
    // the library no longer declares (left by an earlier import of it).
    void RemoveMembersNotRead();
    // Of a library whose every type was read, takes away from the package the interfaces and
    // components the library no longer declares.
    void RemoveTypesNotRead(RyPackage* pPackage);
    int AddUniquePkg(const RyString& strName);
    static int GetTypeInfoCount(ITypeInfo* pInfo);
    static int GetTypeLibCount(ITypeLib* pLib);
    void AppendStatSummary(const char* pszFormat, ...) __attribute__((format(printf, 2, 3)));
    void AppendCtrlSummary(const char* pszFormat, ...) __attribute__((format(printf, 2, 3)));
    RyString Renamed(RyCMObjectBase* pOwner, const RyString& strName);

    // Referenced libraries.
    RyHRESULT AddImportedLibsAndIFaces(RyPackage* pPackage, LibPtr& pLib, RyComponentManager* pMgr,
                                       RyPackage::eLanguage eLang, int fKeepExisting);

    // Coclasses and interfaces.
    HRESULT AddLibInterfaces(RyPackage* pPackage, LibPtr& pLib);
    HRESULT AddCOMInterface(RyPackage* pPackage, InfoPtr& pInfo);
    int32_t AddCOMInterfaceExt(RyPackage* pPackage, InfoPtr& pInfo);
    HRESULT AddCOMCoClass(RyPackage* pPackage, InfoPtr& pInfo, int iIndex, int iTotal);
    HRESULT AddCOMImplementations(RyPackage* pPackage, InfoPtr& pInfo, RyComponent* pComponent);
    HRESULT AddCOMInterfaceFunctions(RyPackage* pPackage, InfoPtr& pInfo, int& iMethods, int& iProperties, int iIndex,
                                     int iTotal);
    HRESULT AddCOMDispInterfaceFunctions(RyPackage* pPackage, InfoPtr& pInfo, int& iMethods, int& iProperties,
                                         int iIndex, int iTotal);
    int IsCollectionInterface(InfoPtr& pInfo);

    // Enumerations, records, unions and aliases.
    HRESULT AddCOMEnum(RyPackage* pPackage, InfoPtr& pInfo);
    HRESULT AddCOMRecord(RyPackage* pPackage, InfoPtr& pInfo);
    HRESULT AddCOMUnion(RyPackage* pPackage, InfoPtr& pInfo);
    RyComField* AddCOMRecordUnion(RyPackage* pPackage, InfoPtr& pInfo);
    HRESULT AddCOMAlias(RyPackage* pPackage, InfoPtr& pInfo, int& iComponents, int& iInterfaces);
    void MapLateDefinedFields(JnObj* pPackage);
    void AddLateDefinedField(JnObj* pField, const RyString& strType);

    // Members. The element rule: the type of a parameter, return value, dispatch variable or
    // record member; parameters test arrays on the VARTYPE without its flags.
    static void PutElementType(RyCMFldbase* pField, InfoPtr& pInfo, ELEMDESC* pElem, int fParameter);
    HRESULT AddCOMFunctions(InfoPtr& pInfo, RyInterface* pInterface, int& iMethods, int& iProperties);
    HRESULT AddCOMDispFunctions(InfoPtr& pInfo, RyInterface* pInterface, int& iMethods, int& iProperties);
    HRESULT AddCOMDispFuncProperties(InfoPtr& pInfo, RyInterface* pInterface, int& iMethods, int& iProperties);
    HRESULT AddCOMProperties(InfoPtr& pInfo, RyInterface* pInterface, int& iMethods, int& iProperties);
    HRESULT AddCOMMethod(InfoPtr& pInfo, RyInterface* pInterface, FUNCDESC* pFunc, int iIndex);
    RyIntMethod* AddCOMMethodCommon(InfoPtr& pInfo, RyInterface* pInterface, const RyString& strName, FUNCDESC* pFunc,
                                    int iIndex, int fAccessor);
    RyIntMethodParm* AddCOMMethodCommonReturn(InfoPtr& pInfo, FUNCDESC* pFunc, RyIntMethod* pMethod);
    // *pfWhole tells whether every parameter was read and made.
    HRESULT AddCOMParameters(InfoPtr& pInfo, RyIntMethod* pMethod, FUNCDESC* pFunc, int iIndex,
                             bool* pfWhole = nullptr);
    // The method's result and parameters (the result first or last); of a method read whole in an
    // interface read whole, the parameters the library no longer declares leave the method.
    HRESULT AddCOMMethodFields(InfoPtr& pInfo, RyIntMethod* pMethod, FUNCDESC* pFunc, int iIndex, bool fReturnFirst);
    HRESULT AddCOMProperty(InfoPtr& pInfo, RyInterface* pInterface, FUNCDESC* pFunc, int iIndex);
    HRESULT AddCOMProperty(InfoPtr& pInfo, RyInterface* pInterface, VARDESC* pVar, int iIndex);
    HRESULT AddCOMPropertyNParam(InfoPtr& pInfo, RyInterface* pInterface, FUNCDESC* pFunc, int iIndex);
    static int IsFunctionInherited(RyInterface* pInterface, const RyString& strName);
    static int IsPropertyInherited(RyInterface* pInterface, const RyString& strName)
    {
        return IsFunctionInherited(pInterface, strName);
    }
    void SetNewAccessorProperty(InfoPtr& pInfo, RyInterface* pInterface, RyIntProperty* pProperty, FUNCDESC* pFunc,
                                int iIndex, const RyString& strHelp, const RyString& strContext, int fReplacing);

    // Property-to-method replacement.
    static int GetExistingProperties(RyInterface* pInterface, const RyString& strName, JnContainer<JnObj>& out);
    static int fPropParamsMatch(JnObj* pObj, RyInterface* pInterface, InfoPtr& pInfo, FUNCDESC* pFunc);
    static JnObj* GetDefinitionObject(JnObj* pProperty);
    static JnObj* GetDefinitionObject(RyInterface* pInterface, InfoPtr& pInfo, FUNCDESC* pFunc);
    int ReplacePropertiesByMethods(JnContainer<JnObj>& existing, RyInterface* pInterface, InfoPtr& pInfo,
                                   FUNCDESC* pFunc, int iIndex);
    static RyIntMethod* AddCOMPropertyNParam(RyInterface* pInterface, RyIntProperty* pProperty);
    static RyIntMethod* CreateMethodFromProperty(const RyString& strName, RyInterface* pInterface,
                                                 RyIntProperty* pProperty);
    static RyIntMethodParm* CreateParamFromProperty(RyIntMethod* pMethod, RyIntProperty* pProperty);
    static void DestroyProperty(RyIntProperty* pProperty, RyIntMethod* pMethod);

    RyTypeLibStore& m_store;
    TextControl* m_pDialog = nullptr;
    TextControl* m_pLibText = nullptr;
    TextControl* m_pStatusText = nullptr;
    ProgressControl* m_pBar = nullptr;
    RyPkgNameArray* m_pPkgArr = nullptr;
    RyString m_strStatSummary;
    RyString m_strCtrlSummary;
    // Key: an upper-case package name; value: its rename rules.
    std::map<std::string, std::string> m_renameAttribs;
    // Fields whose type was not yet in the model, with the type's name, in the order found.
    std::vector<std::pair<JnObj*, RyString>> m_lateDefinedFields;
    // The interfaces whose members this import read, each once.
    std::vector<RyInterface*> m_membersRead;
    // Members met again by this import beside those its wrappers made.
    std::unordered_set<const JnObj*> m_membersMet;
    // Whether the interface whose members are being read was read whole.
    bool m_fInterfaceWhole = false;

    static int m_iRefCount;
};
