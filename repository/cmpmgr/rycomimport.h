// The importer of COM type libraries: the shared texts of COM types, valid unique names for
// imported objects, and GUIDs in the texts the model keeps them in. These need no import in
// progress; the wrappers of the component manager use them as much as the import does.
#pragma once

#include "platform/oleaut/oatypeinfo.h"
#include "platform/ryutil/rystring.h"

class JnObj;
class JnObjType;

// The name form of a GUID: 32 hexadecimal digits, the third group in lower case.
inline constexpr const char kGuidNameForm[] = "%08lX%04X%04x%02X%02X%02X%02X%02X%02X%02X%02X";

class RyCOMImport {
public:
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
    static int m_iRefCount;
};
